#pragma once

#include <vector>

#include "menus/DailyReward.h"

// A run of consecutive gift days, day 1 first.
struct DailyRewardSet {
  std::vector<::DailyReward> DailyReward;

  // Days before `index` look taken, day `index` plays today's look, later days look to come.
  void SetActiveRewardItem(int index);
  // Whether the stored next-day index names this set's last day.
  bool isSetFinished() const;
};
