/*
 * Prepares an act's wall shades and levels, then shows one level at a time. Initialize must run
 * first, since it fills myLevels. ActivateLevel hides the levels before it checks the index, so a
 * bad index leaves none shown.
 */
#include "levels/ActController.h"

#include "levels/LevelController.h"
#include "platform/core/Log.h"

void ActController::Initialize() {
  float h = 0, s = 0, v = 0;
  Color::RGBToHSV(Palatte[0], h, s, v);
  for (int k = 1; k < int(Palatte.size()); ++k) {
    // Entry 1 gets saturation 0.07 and value 0.875, entry 5 gets 0.35 and 0.375.
    Palatte[size_t(k)] = Color::HSVToRGB(h, 0.07f * float(k), 1.0f - 0.125f * float(k));
    Palatte[size_t(k)].a = 1;
  }
  myLevels.clear();
  for (const auto& child : gameObject()->children()) {
    LevelController* level = child->GetComponent<LevelController>();
    if (!level) continue;
    myLevels.push_back(level);
    // Needs the finished palette, because the level paints its floors with it at once.
    level->Initialize();
  }
}

void ActController::DeactivateAllLevels() {
  for (const auto& level : myLevels)
    if (level) level->gameObject()->SetActive(false);
}

void ActController::ActivateLevel(int index) {
  DeactivateAllLevels();
  if (index < 0 || index >= int(myLevels.size()) || !myLevels[size_t(index)]) {
    Log::Error("ActController: " + Name + " has no level " + std::to_string(index));
    return;
  }
  LevelController* level = myLevels[size_t(index)].get();
  level->gameObject()->SetActive(true);
  level->ActivateLevel();
}
