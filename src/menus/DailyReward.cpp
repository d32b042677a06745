/*
 * Forwards to the day's tile if there is one, and picks the shown number by type.
 */
#include "menus/DailyReward.h"

#include "menus/DailyRewardMenuItem.h"

void DailyReward::GetReward() {
  if (DailyRewardMenuItem* item = MenuItem.get()) item->GetReward();
}

int DailyReward::GetRewardInfo() const {
  return Type == eRewardType::GUN ? GunId : Amount;
}
