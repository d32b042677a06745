#include "enemies/Coin.h"

#include <algorithm>
#include <cmath>

#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "services/InGameAudioControl.h"

namespace {
constexpr std::string_view kSelf = "Coin";
}  // namespace

void Coin::Start() {
  myTransform = &transform();
  myTransform->SetRotation(static_cast<float>(Random::RangeInclusive(0, 359)));
}

void Coin::Update() {
  if (myTransform == nullptr) return;
  // A pause holds the coin where it is; it pays when it arrives after the pause. Only the end of the
  // run (or the player's death) takes it away unpaid.
  if (GameStateManager::GAME_STATE == GameState::PAUSE) return;
  const PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
  if (player == nullptr || GameStateManager::GAME_STATE != GameState::GAME) {
    Destroy(gameObject());
    return;
  }
  const Vector2 target = player->transform().position().xy();
  const Vector2 v = target - myTransform->position().xy();
  const float heading = myTransform->rotation();
  const float wanted = std::atan2(v.y, v.x) * Mathf::Rad2Deg;
  const float t = std::min(1.0f, kTurnRate * Time::deltaTime);
  myTransform->SetRotation(heading + Mathf::DeltaAngle(heading, wanted) * t);

  const float angle = myTransform->rotation() * Mathf::Deg2Rad;
  const float step = kSpeed * Time::deltaTime;
  myTransform->Translate(Vector3{std::cos(angle) * step, std::sin(angle) * step, 0});

  if (Vector2::Distance(myTransform->position().xy(), target) < kPickUpDistance) {
    if (InGameAudioControl* audio = InGameAudioControl::Require(kSelf))
      audio->PlayAudio(audio->Coin, kSoundVolume);
    if (PointController* points = PointController::Require(kSelf)) points->AddGold(1);
    Destroy(gameObject());
    myTransform = nullptr;  // counted once, even if something moves it again before it is gone
  }
}
