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

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Sequence ITutorial();
  // Waits `seconds` of game time, or until the tutorial's run has ended.
  Sequence IWaitInRun(float seconds);
  // Waits until `ready` holds (checked at once, then each frame), or the run has ended.
  Sequence IWaitUntilInRun(std::function<bool()> ready);
  bool RunGoesOn() const;
  void HideHints();

  int levelStartsBefore_ = 0;  // MainLevelManager's level starts when the tutorial started
};
