#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"

class BaseEnemy;
class GameObject;
class Scene;
class UISystem;

// The game playing itself (--autoplay). It reads the scene and acts only through the UI's named buttons,
// as a player's fingers would: play on the main panel; in a run, hold the shot button on the side of the
// nearest living enemy and let go when the line along the barrel meets that enemy's hit zone (the head,
// unless a helmet covers it); continue after a win, restart after a loss; close whatever else is shown
// (daily gift, reward, dead list, markets, settings, pause). It runs in frame step 1 after the UI's own
// routing, so its presses are read by the same frame's play, like a press from the window.
class AutoPlayer : public SceneSystem {
 public:
  // Reach of a shot the bot waits for (world units): about the screen's width.
  static constexpr float kShotReach = 8;
  // An enemy this close (world units, in x) is shot at any zone the line meets, not only the best one.
  static constexpr float kCloseRange = 1.4f;

  explicit AutoPlayer(Scene& scene);

  void OnFrameBegin() override;
  int order() const override { return -900; }  // after UISystem (-1000)

 private:
  void Play(UISystem& ui);
  void Hold(UISystem& ui, float side);
  void ReleaseAll(UISystem& ui);
  Scene& scene_;
  float heldSide_ = 0;     // +1 right button held, -1 left, 0 none
  bool sweptTop_ = false;  // the arm has turned down at the top of its sweep since the hold began
  bool overlaysFound_ = false;
  Ref<GameObject> daily_;
  Ref<GameObject> reward_;
};
