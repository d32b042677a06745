/*
 * Stores templates by name in an ordered map and hands out plain pointers to them, so Names comes
 * out sorted.
 */
#include "scenes/TemplateRegistry.h"

#include "platform/core/Log.h"

const Template* TemplateRegistry::Register(std::unique_ptr<Template> templ) {
  if (!templ) return nullptr;
  // Copied before the move below, since the warning still needs it.
  const std::string name = templ->name();
  // try_emplace leaves templ untouched when the name is taken, so the newcomer is destroyed on
  // return and the caller gets the first template.
  auto [it, inserted] = templates_.try_emplace(name, std::move(templ));
  if (!inserted) Log::Warning("Template \"" + name + "\" is registered twice; the first one stays");
  return it->second.get();
}

const Template* TemplateRegistry::Register(std::string name, Template::Builder builder) {
  return Register(std::make_unique<Template>(std::move(name), std::move(builder)));
}

const Template* TemplateRegistry::Find(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TemplateRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(templates_.size());
  for (const auto& [name, templ] : templates_) names.push_back(name);
  return names;
}
