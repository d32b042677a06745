#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

// The once-per-installation tutorial: on the first run, 2 seconds in, a hint to hold the right shot
// button; once it has been held, 1.25 s later and as soon as the player stands on the level's third
// floor, the hint for the left button instead; both go once the left button is held. A run that ends
// before that (a loss, the pause panel's home or restart) hides both hints and ends the tutorial, so
// no hint is left over the menus or the next run. Pausing only holds its timing.
//
// The tutorial's run is also gentler than the ones after it, so that a newcomer learns before the
// first hit: its floors bring no enemy until the right hint has been shown and a shot button held and
// let go once (HoldsEnemies), and every enemy comes from the right until the left hint has been shown
// and the left button held (KeepsLeftClear). Later runs play as authored.
class TutorialMenu : public Component, public SingleInstance<TutorialMenu> {
 public:
  static constexpr float kFirstHintSeconds = 2;
  static constexpr float kAfterRightSeconds = 1.25f;
  // The active stage number (0 for the level's first floor) from which the left hint shows.
  static constexpr int kLeftHintStage = 2;

  // The hints for the right and the left shot button (hidden until the tutorial shows them).
  Ref<GameObject> objRight;
  Ref<GameObject> objLeft;

  // Stops a running tutorial and starts it from the beginning.
  void StartTutorial();

  // True while the tutorial's run waits for the first shot button's hold and release after the right
  // hint: the wave spawner creates no enemy meanwhile.
  bool HoldsEnemies() const;
  // True while the tutorial's run has not had its left hint answered by a hold: the wave spawner
  // brings every enemy in from the right meanwhile.
  bool KeepsLeftClear() const;
  // The hint the tutorial waits to see answered, for a player who reads the screen (the bot):
  // +1 the right button, -1 the left one, 0 none.
  int AwaitedSide() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Sequence ITutorial();
  // Waits `seconds` of game time, or until the tutorial's run has ended.
  Sequence IWaitInRun(float seconds);
  // Waits until `ready` holds (checked at once, then each frame), or the run has ended.
  Sequence IWaitUntilInRun(std::function<bool()> ready);
  // Watches for the answers HoldsEnemies and KeepsLeftClear wait for.
  Sequence IWatchAnswers();
  bool RunGoesOn() const;
  bool Running() const;
  void HideHints();

  int levelStartsBefore_ = 0;   // MainLevelManager's level starts when the tutorial started
  bool rightAnswered_ = false;  // a shot button held and let go once the right hint was shown
  bool leftAnswered_ = false;   // the left button held once the left hint was shown
};
