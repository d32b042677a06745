/*
 * Derives the shared enemy speed and firing delay from the last level; starting the component
 * computes both, and the boss call then replaces only the speed until the next reset.
 */
#include "enemies/CommonVariables.h"

#include "levels/MainLevelManager.h"
#include "platform/core/Mathf.h"
#include "platform/core/ProcessState.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
constexpr std::string_view kSelf = "CommonVariables";
}  // namespace

void CommonVariables::Awake() {
  RegisterInstance();
}

void CommonVariables::Start() {
  Reset();
}

void CommonVariables::OnDestroy() {
  ClearInstance();
}

int CommonVariables::LastLevel() {
  if (const MainLevelManager* levels = MainLevelManager::Require(kSelf)) return levels->GetLastLevel();
  return PlayerPrefs::GetInt(MainLevelManager::LAST_LEVEL, 0);
}

float CommonVariables::BaseSpeed(int lastLevel) {
  return 1.8f + Mathf::Clamp(0.011f * static_cast<float>(lastLevel), 0, 0.66f);
}

void CommonVariables::Reset() {
  const int level = LastLevel();
  float speed = BaseSpeed(level);
  // Lifts levels 1 to 27 to 2.1 (level 1 alone gives 1.811); from level 60 the speed stays at
  // 2.46.
  if (level >= 1) speed = Mathf::Clamp(speed, 2.1f, 5);
  EnemyMeleeMovementSpeed = speed;
  FireDelayAfterStop = 1.3f - Mathf::Clamp(0.005f * static_cast<float>(level), 0, 0.3f);
}

void CommonVariables::SetBossComing() {
  // Works from the base speed, not the current one, so repeated calls don't compound; the cap
  // applies from level 37 (2.207 * 1.25 = 2.759).
  EnemyMeleeMovementSpeed = Mathf::Clamp(BaseSpeed(LastLevel()) * 1.25f, 0, 2.75f);
}

namespace {
// The second function tells whether both statics are back at 0, their value before Reset.
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "CommonVariables speeds", ProcessState::Lifetime::Run,
    [] { CommonVariables::EnemyMeleeMovementSpeed = CommonVariables::FireDelayAfterStop = 0; },
    [] { return CommonVariables::EnemyMeleeMovementSpeed == 0 && CommonVariables::FireDelayAfterStop == 0; });
}  // namespace
