#pragma once

class DeadListMenu;
class GameObject;
class MenuKeyboard;

// The dead list panel ("Menu_Deadlist"): a title bar with the back button, the gang's name, a grid of
// six boss tiles (two across, three down) for each gang, the reward row and the reward button.
// Esc presses back (or, on a finished list, takes the reward); Enter takes the reward when offered.
class DeadListPanel {
 public:
  static constexpr const char* kPanel = "Menu_Deadlist";
  static constexpr const char* kBack = "btnDeadlistBack";
  static constexpr const char* kGetReward = "btnDeadlistReward";
  static constexpr const char* kGangs = "Gangs";

  // One gang list per act of the scene's MainLevelManager (six when there is none).
  static GameObject* Build(GameObject& root, DeadListMenu& menu, MenuKeyboard& keys);
};
