#pragma once

class GameMenuControl;
class GameObject;
class TutorialMenu;

// The in-game panel (Menu_Game): the two shot buttons over the lower halves of the screen, the pause
// button in the top right corner, score and gold on the left, the floor label with the stage pips in
// the middle (replaced by the boss banner and health bar on the boss floor), the floating score texts
// and the full-screen flash on top.
class HudPanel {
 public:
  // Object names scripts, bots and tests use.
  static constexpr const char* kPanel = "Menu_Game";
  static constexpr const char* kRightShot = "btnRightShot";
  static constexpr const char* kLeftShot = "btnLeftShot";
  static constexpr const char* kPause = "btnPause";
  static constexpr const char* kBossBanner = "BossComes";
  static constexpr const char* kOverlay = "FrontEffector";

  // Builds the panel under canvasRoot and wires it to `hud` (which lives outside the panel, so that its
  // sequences outlast the panel being hidden by the pause) and the tutorial hints to `tutorial`.
  // Returns the panel object.
  static GameObject* Build(GameObject& canvasRoot, GameMenuControl& hud, TutorialMenu* tutorial);
};
