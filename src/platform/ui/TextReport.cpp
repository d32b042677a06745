/*
 * Walks the scene's object trees depth first, parents before children, and collects their visible
 * labels into one JSON array; an inactive object ends the walk for everything below it.
 */
#include "platform/ui/TextReport.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace {
void Collect(const GameObject& o, nlohmann::json& out) {
  if (!o.activeInHierarchy()) return;
  if (const Text* t = o.GetComponent<Text>(); t && !t->text.empty() && t->color.a > 0)
    out.push_back(
        {{"name", (o.transform().parent() ? o.transform().parent()->gameObject().name + "/" : "") + o.name},
         {"text", t->text}});
  for (const auto& child : o.children()) Collect(*child, out);
}
}  // namespace

std::string TextReport::Json(const Scene& scene) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& root : scene.roots()) Collect(*root, out);
  // Invalid UTF-8 in a label becomes a replacement character; the library's default handler would
  // throw.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
