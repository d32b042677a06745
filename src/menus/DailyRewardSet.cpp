/*
 * Marks each tile by its place before, at or after today's index. The last-day test uses the
 * stored index, not an argument, so a caller must advance that index only afterwards.
 */
#include "menus/DailyRewardSet.h"

#include "menus/DailyRewardController.h"
#include "menus/DailyRewardMenuItem.h"

void DailyRewardSet::SetActiveRewardItem(int index) {
  for (int j = 0; j < int(DailyReward.size()); ++j) {
    ::DailyReward& day = DailyReward[size_t(j)];
    if (j == index) {
      day.GetReward();
    } else if (DailyRewardMenuItem* item = day.MenuItem.get()) {
      item->SetState(j < index);
    }
  }
}

bool DailyRewardSet::isSetFinished() const {
  return int(DailyReward.size()) == DailyRewardController::GetLastRewardIndex() + 1;
}
