/*
 * Gives an enemy its random look once, in Start: the active act's palettes are looked up, one
 * colour is drawn from each, and the body's width is varied. Body and head colours are drawn
 * independently, and a missing act or empty palette leaves that sprite's colour alone.
 */
#include "enemies/EnemyCustomizer.h"

#include <vector>

#include "levels/ActController.h"
#include "levels/MainLevelManager.h"
#include "platform/core/Color.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr std::string_view kSelf = "EnemyCustomizer";
struct ActPalettes {
  const std::vector<Color>* body = nullptr;
  const std::vector<Color>* head = nullptr;
};

// The colours of the act being played (an act with no palette leaves the template's colours).
ActPalettes ActivePalettes() {
  const MainLevelManager* levels = MainLevelManager::Require(kSelf);
  const ActController* act = levels ? levels->ActiveActScript.get() : nullptr;
  if (act == nullptr) return {};
  return {&act->ColorBodyPalette, &act->ColorHeadPalette};
}

bool Draw(const std::vector<Color>* palette, Color& out) {
  if (palette == nullptr || palette->empty()) return false;
  // RangeInclusive can return its upper end, hence size - 1: three colours give indexes 0 to 2.
  out = (*palette)[static_cast<size_t>(Random::RangeInclusive(0, static_cast<int>(palette->size()) - 1))];
  return true;
}
}  // namespace

void EnemyCustomizer::Start() {
  const ActPalettes palettes = ActivePalettes();
  Color body, head;
  const bool hasBody = Draw(palettes.body, body);
  const bool hasHead = Draw(palettes.head, head);
  if (hasBody && Body) Body->color = body;
  if (hasHead && Head) Head->color = head;
  if (Body) {
    float& x = Body->transform().localScale.x;
    // x is a reference, so this writes the scale itself: 0.5 ends between 0.4 and 0.6.
    x += Random::Range(-kWidthVariation * x, kWidthVariation * x);
  }
}
