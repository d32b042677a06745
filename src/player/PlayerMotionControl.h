#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class PlayerMain;

// The player's input step: each frame of play it reads the shot-button flags kept by the in-game panel,
// turns the player to the held button's side, sweeps the arm and fires on a release. Input counts only
// while the active level is on a stage; otherwise the flags are cleared, so a release during a climb is
// lost. With both buttons held the arm sweeps twice per frame and the player ends facing right.
class PlayerMotionControl : public Component {
 public:
  Ref<PlayerMain> myMain;
  // The local scale the player faces +x with; taken when created, before anything turns the player.
  Vector3 StartScale{1, 1, 1};

  // The input step; runs each frame while a run is played and the player lives.
  void Control();
  // Local scale becomes (sign(direction) x StartScale.x, StartScale.y, StartScale.z); sign(0) = +1.
  void SetScaleXDirection(float direction);
  // A release: the shot.
  void UpCommon();

 protected:
  void Awake() override;
  void Update() override;
};
