/*
 * Matches boss tiles to an act's levels by index. Initialize stops at the shorter of the two
 * lists, and Refresh ignores an index outside the tiles, so 6 tiles accept 0 to 5.
 */
#include "menus/GangList.h"

#include "levels/ActController.h"
#include "levels/LevelController.h"
#include "menus/DeadlistItem.h"

void GangList::Initialize(const ActController& act) {
  for (size_t k = 0; k < Bosses.size() && k < act.myLevels.size(); ++k) {
    const LevelController* level = act.myLevels[k].get();
    const Boss* boss = level ? level->GetBossOfLevel() : nullptr;
    if (DeadlistItem* item = Bosses[k].get(); item && boss) item->Initialize(*boss);
  }
}

void GangList::Refresh(int itemIndex, bool isDead) {
  if (itemIndex < 0 || itemIndex >= int(Bosses.size())) return;
  if (DeadlistItem* item = Bosses[size_t(itemIndex)].get()) item->SetStatus(isDead);
}
