#include "player/GameBossComes.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "player/GameMenuControl.h"

namespace {
constexpr std::string_view kSelf = "GameBossComes";
bool FarFrom(const Transform& banner, const GameObject* target, float closeness) {
  return target && Vector2::Distance(banner.position().xy(), target->transform().position().xy()) > closeness;
}
}  // namespace

void GameBossComes::OnEnable() {
  StopAllSequences();
  StartSequence("IAnimation", IAnimation());
}

Sequence GameBossComes::IAnimation() {
  const Ref<GameObject> legTargets[2] = {FirstTarget, SecondTarget};
  const float durations[2] = {kFirstLegSeconds, kSecondLegSeconds};
  const float scales[2] = {kFirstScale, kSecondScale};
  legTime_ = 0;
  legDuration_ = durations[0];
  for (int leg = 0; leg < 2; ++leg) {
    if (leg == 1) {
      legTime_ = 0;
      legDuration_ = durations[1];
      co_await WaitForSeconds(kPauseSeconds);
    }
    while (FarFrom(transform(), legTargets[leg].get(), kCloseness)) {
      legTime_ += Time::deltaTime;
      const float f = std::min(1.0f, legTime_ / legDuration_);
      const Vector3 to = legTargets[leg]->transform().position();
      transform().SetPosition(Vector3::Lerp(transform().position(), to, f));
      transform().localScale = Vector3::Lerp(transform().localScale, Vector3::one() * scales[leg], f);
      co_await NextFrame();
    }
  }
  if (GameMenuControl* hud = GameMenuControl::Require(kSelf)) hud->ActivateBossStatuses();
  co_await NextFrame();
}
