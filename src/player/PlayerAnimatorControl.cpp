/*
 * Passes walk and hit requests to the animator and handles the events that the animations send
 * back when they end. The constructor binds those events by name, so the strings must match the
 * names the animations call.
 */
#include "player/PlayerAnimatorControl.h"

#include "gameflow/GameStateManager.h"
#include "platform/anim/Animator.h"
#include "player/PlayerMain.h"
#include "services/InGameAudioControl.h"

namespace {
constexpr std::string_view kSelf = "PlayerAnimatorControl";
}  // namespace

PlayerAnimatorControl::PlayerAnimatorControl() {
  OnMessage("OnAnimFinished_Hit", [this] { OnAnimFinished_Hit(); });
  OnMessage("OnAnimFinished_Walk", [this] { OnAnimFinished_Walk(); });
}

void PlayerAnimatorControl::Awake() {
  myMain = GetComponent<PlayerMain>();
  myAnimator = GetComponent<Animator>();
}

void PlayerAnimatorControl::PlayHit() {
  if (Animator* animator = myAnimator.get()) animator->SetTrigger("Hit");
}

// The flag is stored even without an animator, so walking() reports the last request, not what is
// on screen.
void PlayerAnimatorControl::SetWalk(bool state) {
  walking_ = state;
  if (Animator* animator = myAnimator.get()) animator->SetBool("Walk", state);
}

void PlayerAnimatorControl::OnAnimFinished_Hit() {
  if (PlayerMain* main = myMain.get()) main->State = PlayerMain::ePlayerState::IDLE;
}

void PlayerAnimatorControl::OnAnimFinished_Walk() {
  if (GameStateManager::GAME_STATE != GameState::GAME) return;
  if (InGameAudioControl* audio = InGameAudioControl::Require(kSelf)) audio->PlayWalk(kFootstepClip);
}
