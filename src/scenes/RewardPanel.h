#pragma once

class GameObject;
class MenuKeyboard;

// The reward picker overlay ("Menu_Reward", hidden): three face-down cards "btnRewardCard1" .. 3
// (+50, +100 and a GOLD_200 card, which pays 150) and the OK button "btnRewardOk". Nothing in the game
// opens it yet; its RewardMenu sits on the overlay itself.
class RewardPanel {
 public:
  static constexpr const char* kPanel = "Menu_Reward";
  static constexpr const char* kOk = "btnRewardOk";
  static constexpr const char* kCard = "btnRewardCard";  // + 1, 2, 3
  static constexpr const char* kFirstCard = "btnRewardCard1";

  static GameObject* Build(GameObject& root, MenuKeyboard& keys);
};
