/*
 * Builds a small playable floor for enemy tests and offers helpers to spawn, shoot and observe on
 * it. The constructor wires the managers, adds them to the scene, puts in a level and a player as
 * the options ask, and steps one frame before declaring the game running. A test then calls Spawn,
 * HitZone or Shoot and reads the result from the public pointers, the playing clips or the object
 * counts. Game state and the active player are static, so the destructor resets them for the next
 * test.
 */
#include "EnemyTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "enemies/CommonMeleeItems.h"
#include "enemies/CommonVariables.h"
#include "gameflow/GameStateManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "player/AmmoCreator.h"
#include "player/BaseBullet.h"
#include "player/CameraFollow.h"
#include "player/CommonGun.h"
#include "player/PlayerCreator.h"
#include "scenes/CameraRig.h"
#include "scenes/EffectTemplates.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/Sounds.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/content/PlayerContentLoader.h"

// The values are given by position, so they must keep the field order of EnemyTestOptions: player,
// real player, real effects, seed.
EnemyTestWorld::EnemyTestWorld(bool withPlayer, uint64_t seed)
    : EnemyTestWorld(EnemyTestOptions{withPlayer, false, true, seed}) {}

EnemyTestWorld::EnemyTestWorld(EnemyTestOptions options) : t(options.seed, "EnemyTestWorld") {
  AudioDevice::OpenNull();
  // Melee enemies stand still unless a test sets the shared speed (CommonVariables::Reset).
  CommonVariables::EnemyMeleeMovementSpeed = 0;
  CommonVariables::FireDelayAfterStop = 1.3f;
  RegisterEnemyTemplates(registry);
  // The managers are assembled outside the scene and join it only when complete. Moving the owner
  // later does not move the object, so the raw pointers taken here stay valid.
  auto managers = std::make_unique<GameObject>("Managers");
  points = managers->AddComponent<PointController>();
  hud = managers->AddComponent<GameMenuControl>();
  hud->txtGold = managers->CreateChild("txtGold")->AddComponent<Text>("");  // the gold the player reads
  levels = managers->AddComponent<MainLevelManager>();
  effects = managers->AddComponent<EffectCreator>();
  if (options.realEffects) AuthorEffects(*effects, registry);
  watch = managers->AddComponent<EffectWatch>();
  creator = managers->AddComponent<EnemyCreator>();
  AuthorMeleeItems(*managers->AddComponent<CommonMeleeItems>(), registry);
  if (options.realPlayer) {
    RegisterPlayerTemplates(registry);
    PlayerContentLoader::Result loaded = PlayerContentLoader::Load(EmbeddedContentFiles(), registry);
    // An ASSERT cannot be used in a constructor because it returns a value-less result early, so a
    // failed load is recorded and empty content stands in, keeping the dereferences below valid.
    EXPECT_TRUE(loaded) << loaded.error;
    playerContent = loaded ? std::move(loaded.content) : std::make_unique<PlayerContent>();
    guns = AddCommonGun(*managers, *playerContent, registry);
    AddCommonPlayerOutfits(*managers, *playerContent, registry);
    ammo = managers->AddComponent<AmmoCreator>();
    AddPlayerCreator(*managers, registry);
  }
  // The scene owns the managers from here on and `managers` is null; use the member pointers
  // instead.
  t->Add(std::move(managers));
  GameObject* sound = t->CreateObject("Audio");
  audio = sound->AddComponent<InGameAudioControl>();
  Sounds::Author(*audio);
  level = t->CreateObject("Level")->AddComponent<LevelController>();
  levels->ActiveLevelScript = level;
  // realPlayer is tested first, so it wins even though withPlayer is true by default.
  if (options.realPlayer) {
    GameObject* rig = CameraRig::Build(t.scene(), {0, 4.4f, -10}, {0, 4.4f, -10});
    camera = rig->GetComponent<CameraFollow>();
  } else if (options.withPlayer) {
    player = t->CreateObject("Player")->AddComponent<PlayerMain>();
    player->transform().localPosition = {0, 0.29f, 0};
    PlayerCreator::ActivePlayerMain = player;
  } else {
    PlayerCreator::ActivePlayerMain = nullptr;
  }
  t.StepFrames(1);
  // The real player can only be fetched after the frame above, in which the factory has had its
  // chance to make it.
  if (options.realPlayer) player = PlayerCreator::ActivePlayerMain.get();
  // Set after the first frame, so that nothing the level does while starting can overwrite it.
  level->LevelState = LevelController::eLevelState::ON_STAGE;
  // The music player plays from the start; the effect players are what the tests listen to.
  audio->MusicSource->Stop();
  GameStateManager::GAME_STATE = GameState::GAME;
}

// This body runs before the members are destroyed, so the statics are reset while the scene still
// exists. The members then go in reverse order: the scene first, the player content and registry
// after it, so templates outlive the copies made from them.
EnemyTestWorld::~EnemyTestWorld() {
  GameStateManager::GAME_STATE = GameState::MENU;
  PlayerCreator::ActivePlayerMain = nullptr;
}

BaseEnemy* EnemyTestWorld::Spawn(const std::string& templateName, float x, float y) {
  GameObject* enemy = creator->CreateEnemy(registry.Find(templateName), Vector2{x, y});
  // The factory may make no enemy; callers get null and no frame is stepped.
  if (enemy == nullptr) return nullptr;
  t.StepFrames(1);
  return enemy->GetComponent<BaseEnemy>();
}

// Does not step the scene, so the bullet has not moved on return and the caller decides how long
// it flies.
GameObject* EnemyTestWorld::Shoot(Vector2 from, Vector2 velocity, int damage) {
  GameObject* bullet = t->CreateObject("Bullet");
  bullet->tag = "PlayerAmmo";
  bullet->transform().localPosition = {from.x, from.y, 0};
  bullet->AddComponent<BaseBullet>();
  auto* body = bullet->AddComponent<Rigidbody2D>();
  body->gravityScale = 0;
  body->mass = 0.05f;
  auto* shape = bullet->AddComponent<CircleCollider2D>(0.04f);
  shape->isTrigger = true;
  body->SetVelocity(velocity);
  // Sent last, when the bullet component that is to receive it is already attached.
  bullet->SendMessage("SetDamage", damage);
  return bullet;
}

void EnemyTestWorld::HitZone(BaseEnemy& enemy, HitData::eType zone, int damage) {
  const Vector3 at = enemy.transform().position();
  // The head zone's centre is the figure's head height; the body zone is hit at the hip.
  const float k = std::abs(enemy.LowestPointY()) / 0.8f;
  const float y = at.y + (zone == HitData::eType::HEAD ? 0.66f * k : 0.0f);
  // The bullet starts on the side facing x 0. An enemy at x -2 with k = 1 is shot from x -1.4
  // flying left; at x 0 or more the shot comes from the left flying right.
  const float side = at.x < 0 ? 1.0f : -1.0f;
  Shoot({at.x + side * 0.6f * k, y}, {-side * 30, 0}, damage);
  // At 30 units per second the 0.6 units to the centre of a normal-sized enemy take 0.02 seconds.
  t.StepFrames(3);
}

bool EnemyTestWorld::ClipPlaying(const std::string& clipName) const {
  return AudioDevice::Get().IsClipPlaying(clipName);
}

std::vector<std::string> EnemyTestWorld::PlayingClips() const {
  std::vector<std::string> clips;
  for (const AudioVoiceInfo& voice : AudioDevice::Get().PlayingVoices()) clips.push_back(voice.clip);
  return clips;
}

int EnemyTestWorld::CountObjects(const std::string& prefix) {
  int n = 0;
  // Held in a std::function because the lambda has to call itself to walk down the tree.
  std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
    // rfind from position 0 tests only the start of the name. "EnemyWalker" therefore also counts
    // "EnemyWalkerHelmet (Clone)", and children of a match are counted if their names match too.
    if (object.name.rfind(prefix, 0) == 0) ++n;
    for (const auto& child : object.children()) visit(*child);
  };
  for (const auto& root : t.scene().roots()) visit(*root);
  return n;
}
