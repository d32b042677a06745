#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

// The pause panel's controller. Every way out of the pause sets the time scale back to 1 first.
// Home and restart both leave the run the same way, recording nothing; neither starts a new run.
class PauseMenuControl : public Component, public SingleInstance<PauseMenuControl> {
 public:
  // Back to the run: the in-game panel, time running, state GAME.
  void OnClick_Resume();
  void OnClick_Home();
  void OnClick_Restart();

  // The window lost focus: a run in play is paused as by the HUD's pause button. In menus, while
  // paused already or while the player is dying, nothing happens.
  static void OnFocusLost();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void LeaveRun();
};
