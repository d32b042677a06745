#pragma once

#include <map>
#include <memory>
#include <string>

#include "scenes/content/PlayerContent.h"
#include "scenes/content/RewardContent.h"

// Reads and checks rewards.json against the gun catalogue: at least one set, no empty set, amounts above
// 0, a gun day naming a gun of guns.json. A fault is one line naming the file and the field path
// ("rewards.json: DailyRewardSets[1].DailyReward[6].GunId: no gun 40 (guns.json has 18)").
class RewardContentLoader {
 public:
  struct Result {
    std::unique_ptr<RewardContent> content;  // null when the load failed
    std::string error;                       // empty when it succeeded
    explicit operator bool() const { return content != nullptr; }
  };

  static Result Load(const std::map<std::string, std::string>& files, const PlayerContent& player);
};
