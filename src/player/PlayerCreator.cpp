/*
 * Makes the player at Start and again on Reset, and shares it through a static reference. Both
 * paths go through CreatePlayer, which publishes the new player before handing it to the camera.
 * Without a template it returns early and leaves the reference as it was.
 */
#include "player/PlayerCreator.h"

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "player/CameraFollow.h"
#include "player/PlayerMain.h"

namespace {
constexpr std::string_view kSelf = "PlayerCreator";
}  // namespace

void PlayerCreator::Awake() {
  RegisterInstance();
}

void PlayerCreator::Start() {
  CreatePlayer();
}

void PlayerCreator::OnDestroy() {
  ClearInstance();
}

void PlayerCreator::CreatePlayer() {
  if (prfPlayer == nullptr) {
    Log::Error("PlayerCreator: no player template; no player is made");
    return;
  }
  GameObject* player = Instantiate(*prfPlayer, kStartPosition, 0);
  if (player == nullptr) return;
  SetActivePlayer(player);
  if (CameraFollow* camera = CameraFollow::Require(kSelf)) camera->SetPlayerTransform(player);
}

void PlayerCreator::SetActivePlayer(GameObject* player) {
  ActivePlayerMain = player ? player->GetComponent<PlayerMain>() : nullptr;
}

void PlayerCreator::Reset() {
  if (PlayerMain* player = ActivePlayerMain.get()) Destroy(player->gameObject());
  CreatePlayer();
}

namespace {
// The reference is static and so outlives any one component; this entry supplies a step that
// empties it and a check that it is empty.
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "PlayerCreator::ActivePlayerMain", ProcessState::Lifetime::Run,
    [] { PlayerCreator::ActivePlayerMain = {}; },
    [] { return PlayerCreator::ActivePlayerMain.get() == nullptr; });
}  // namespace
