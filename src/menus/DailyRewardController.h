#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "menus/DailyRewardSet.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

class Template;

// The calendar of daily gifts. Once a day, when the game starts, its panel opens over the menu with
// the active set's days as a column of tiles (taken, today, to come); the claim button pays today's
// gold and closes it. After a set's last day the next set begins; after the last set the calendar is
// over for good.
//
// A gift is due when a whole day (24 hours, not midnight) has passed since the panel last opened; the
// calendar's day, set and time are stored when the panel opens, so a gift left unclaimed is gone.
class DailyRewardController : public Component, public SingleInstance<DailyRewardController> {
 public:
  static constexpr std::string_view LAST_DAILY_REWARD_ID = "LAST_DAILY_REWARD_ID";
  static constexpr std::string_view LAST_DAILY_REWARD_SET = "LAST_DAILY_REWARD_SET";
  static constexpr std::string_view LAST_DAILY_REWARD_TIME = "LAST_DAILY_REWARD_TIME";
  // Tile placement, canvas units: day 1 at n × (−0.5) × kTileBand + kColumnOffset, then kTileStep apart.
  static constexpr float kTileBand = 160;
  static constexpr float kColumnOffset = 100;
  static constexpr float kTileStep = 150;

  DailyRewardController();
  ~DailyRewardController() override;

  Ref<GameObject> Canvas;                     // the panel; parent of the tiles unless TilesParent is set
  Ref<GameObject> TilesParent;                // the tiles' column on the panel (laid out as one block)
  std::unique_ptr<Template> prfDailyReward;   // one day tile, carrying a DailyRewardMenuItem
  std::vector<DailyRewardSet> RewardSets;     // in the order they are given
  DailyRewardSet* ActiveRewardSet = nullptr;  // the set shown
  DailyReward* ActiveReward = nullptr;        // today's gift, paid by the claim button

  // Builds the tiles of the active set, then Refresh. Once per start of the game scene.
  void Initialize();
  // When a gift is due: shows the panel, marks the days and advances the stored calendar.
  void Refresh();
  // Whether a whole day has passed since the stored time (and, if so, stores now).
  bool CheckDailyRewardTime();

  // The stored set, day index and time. A stored set below 0 reads as 0 (with a warning).
  static int GetLastRewardSet();
  static int GetLastRewardIndex();
  static std::string GetLastRewardTime();

  // The claim button: today's gold, then the panel closes.
  void OnClick_GetReward();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
