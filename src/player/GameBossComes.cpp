/*
 * Flies the banner as a resumable state machine. The stage and leg time live in the component
 * rather than in the sequence, so a stopped IAnimation can be started afresh and continue. Arrive
 * rewinds that state, OnEnable starts the sequence unless the flight has landed, and landing hands
 * over to the HUD.
 */
#include "player/GameBossComes.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "player/GameMenuControl.h"

namespace {
constexpr std::string_view kSelf = "GameBossComes";
// A missing target counts as reached, which ends the leg instead of dereferencing null.
bool FarFrom(const Transform& banner, const GameObject* target, float closeness) {
  return target && Vector2::Distance(banner.position().xy(), target->transform().position().xy()) > closeness;
}
}  // namespace

void GameBossComes::Arrive() {
  stage_ = Stage::FirstLeg;
  legTime_ = 0;
  legDuration_ = kFirstLegSeconds;
  // An inactive banner waits for its own OnEnable; an active one has to be started here.
  if (gameObject()->activeInHierarchy()) OnEnable();
}

void GameBossComes::OnEnable() {
  // Two running copies of IAnimation would both advance legTime_ and double the speed.
  StopAllSequences();
  if (stage_ != Stage::Landed) StartSequence("IAnimation", IAnimation());
}

Sequence GameBossComes::IAnimation() {
  while (stage_ != Stage::Landed) {
    if (stage_ == Stage::Pause) {
      // Counted in frame time, so a pause cut short by hiding the banner keeps what it had waited.
      while (legTime_ + Time::dueTolerance < kPauseSeconds) {
        co_await NextFrame();
        legTime_ += Time::deltaTime;
      }
      stage_ = Stage::SecondLeg;
      legTime_ = 0;
      legDuration_ = kSecondLegSeconds;
      continue;
    }
    const bool first = stage_ == Stage::FirstLeg;
    const GameObject* target = first ? FirstTarget.get() : SecondTarget.get();
    const float scale = first ? kFirstScale : kSecondScale;
    while (FarFrom(transform(), target, kCloseness)) {
      legTime_ += Time::deltaTime;
      // The fraction applies to the distance still left: 0.25 s into the first leg it is 0.5, and
      // from 0.5 s on it is 1, which puts the banner on the target.
      const float f = std::min(1.0f, legTime_ / legDuration_);
      transform().SetPosition(Vector3::Lerp(transform().position(), target->transform().position(), f));
      transform().localScale = Vector3::Lerp(transform().localScale, Vector3::one() * scale, f);
      co_await NextFrame();
      // Fetched again after the wait, because the target may be gone by the next frame.
      target = first ? FirstTarget.get() : SecondTarget.get();
    }
    if (first) {
      stage_ = Stage::Pause;
      legTime_ = 0;
      legDuration_ = kSecondLegSeconds;
    } else {
      stage_ = Stage::Landed;
    }
  }
  if (GameMenuControl* hud = GameMenuControl::Require(kSelf)) hud->ActivateBossStatuses();
  co_await NextFrame();
}
