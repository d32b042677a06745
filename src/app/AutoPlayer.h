#pragma once

#include <memory>

#include "app/AutoShopper.h"
#include "app/HumanHand.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"

class BaseEnemy;
class GameObject;
class Scene;
class UISystem;

// The game playing itself (--autoplay). It reads the scene and acts only through the UI's named buttons,
// as a player's fingers would: on the main panel it shops first when the gold buys something
// (AutoShopper), then plays; continue after a win, restart after a loss; close whatever else is shown
// (daily gift, reward, dead list, settings, pause, dialogs).
//
// In a run it holds the shot button on the side of the nearest living enemy in sight on the player's
// floor and lets go when the line along the barrel (the gun's muzzle and line of fire) crosses the hit
// zone worth most among those the sweep reaches: the bare head, the bare body, the helmet, the body
// armour (the bounds of the zones' colliders). Between shots it lets the arm go back to rest, so every
// sweep starts level and comes up through the body to the head; an arm that rose past its zone fires
// at once instead of waiting out the sweep. A boss dropping onto its floor is not aimed at. With nothing
// in sight and a tutorial hint waiting for its answer, it taps the hinted button.
//
// --autoplay=human plays through the same buttons and shops the same way, with a person's limits
// (HumanHand: reaction, aim, short holds, one side at a time): it aims at the head of the nearest
// enemy on the side it watches and lets go when the line of fire reaches the head's angle plus that
// hold's error, a shot that may land on the helmet, the body or nowhere. A tutorial hint is answered
// as the frame-perfect bot does, after a reaction.
//
// At the end of every run it logs the bot's clock (game seconds since it started), the level and its
// result and the gold: "autoplay: at 412.3 s level 6 won, gold 320", or "autoplay: at 2904.0 s endless
// run ended on floor 41, gold 980", and each gang's reward it takes: "autoplay: at 745.0 s takes a gang's
// reward" (scripts/balance reads these lines).
//
// It runs in frame step 1 after the UI's own routing, so its presses are read by the same frame's play,
// like a press from the window; headless runs go as fast as the frames do.
class AutoPlayer : public SceneSystem {
 public:
  // Reach of a shot the bot waits for (world units): about the screen's width.
  static constexpr float kShotReach = 8;
  // An enemy this close (world units, in x) is shot at any zone the line meets, not only the best one.
  static constexpr float kCloseRange = 1.4f;
  // A shot waits for the line to pass this far inside a zone's top and bottom (world units; at most a
  // quarter of the zone's height), so that the spread of the bullets still hits.
  static constexpr float kAimMargin = 0.12f;
  // A boss turned further than this (degrees) is spinning onto its floor and takes no hits.
  static constexpr float kUprightDegrees = 2;
  // A boss whose feet are higher than this above its floor (world units) is still dropping onto it.
  static constexpr float kOnFloor = 0.05f;

  explicit AutoPlayer(Scene& scene);
  ~AutoPlayer() override;

  void OnFrameBegin() override;
  int order() const override { return SystemOrder::kAfterUI; }

 private:
  void Play(UISystem& ui);
  void PlayHuman(UISystem& ui);
  void LogRunEnd();
  void Hold(UISystem& ui, float side);
  void ReleaseAll(UISystem& ui);

  Scene& scene_;
  AutoShopper shopper_;
  std::unique_ptr<HumanHand> hand_;  // set in human mode
  double clock_ = 0;                 // game seconds since the bot started
  bool runEndLogged_ = true;         // no run yet
  // Human mode: the side watched (0: none yet), the enemy to shoot, when the next press may come and,
  // during a hold, its aim offset and when a short hold lets go (negative: a full hold).
  float watchedSide_ = 0;
  Ref<GameObject> humanTarget_;
  double pressAt_ = 0;
  bool wasReady_ = true;
  float holdOffset_ = 0;
  double holdEndsAt_ = -1;
  bool hintSeen_ = false;  // a tutorial hint is waiting and its reaction has been drawn
  float heldSide_ = 0;     // +1 right button held, -1 left, 0 none
  bool overlaysFound_ = false;
  Ref<GameObject> daily_;
  Ref<GameObject> reward_;
};
