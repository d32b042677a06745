#pragma once

class DailyRewardController;
class GameObject;
class MenuKeyboard;
struct PlayerContent;
struct RewardContent;

// The daily gift overlay ("Menu_Daily", hidden until a gift is due) and its day tile: a column of
// tiles over a dimmed screen, the day's amount beside a coin (a gun day shows the gun), and the claim
// button "btnDailyClose" at the bottom, which Esc and Enter also press.
class DailyRewardPanel {
 public:
  static constexpr const char* kPanel = "Menu_Daily";
  static constexpr const char* kClaim = "btnDailyClose";
  static constexpr const char* kTile = "DailyRewardTile";

  // Builds the overlay under `root`, hands it and the tile template to `controller`.
  static GameObject* Build(GameObject& root, DailyRewardController& controller, MenuKeyboard& keys);
  // The authored calendar: the sets of `rewards`, a gun day showing its gun's icon from `player`.
  // Null rewards: no sets (the calendar is over at once).
  static void Author(DailyRewardController& controller, const RewardContent* rewards,
                     const PlayerContent* player);
};
