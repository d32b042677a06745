#pragma once

#include <vector>

// The daily gift calendar as read from rewards.json: sets of consecutive days, given in order.
struct RewardContent {
  static constexpr const char* RewardsFile = "rewards.json";

  struct Day {
    bool isGun = false;  // a GUN day: shows the gun GunId, pays Amount like a gold day
    int Amount = 0;      // gold, > 0
    int GunId = 0;       // index into guns.json's Guns
  };

  std::vector<std::vector<Day>> DailyRewardSets;  // each set holds at least one day
};
