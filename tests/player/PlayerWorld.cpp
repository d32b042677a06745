/*
 * Builds the player's side of the game without the full game scene, for tests that need a live
 * player, its gun and something to hit or be hit by. The constructor registers templates, loads
 * the authored content, stores preferences, adds the managers as one tree, then adds a level and
 * HUD and runs one frame. The accessors go through PlayerCreator's current player and need it to
 * exist. The remaining methods make targets, enemy bullets and gun data.
 */
#include "PlayerWorld.h"

#include <gtest/gtest.h>

#include "enemies/BaseEnemy.h"
#include "enemies/ColliderEventHandler.h"
#include "enemies/EffectCreator.h"
#include "gameflow/CommonPlayerSettings.h"
#include "gameflow/GameStateManager.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "platform/core/Mathf.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/AmmoCreator.h"
#include "player/CommonGun.h"
#include "player/CommonPlayerOutfits.h"
#include "player/GameMenuControl.h"
#include "player/Gun.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "player/PlayerMotionControl.h"
#include "player/PlayerOutfitController.h"
#include "player/PlayerWeaponControl.h"
#include "scenes/EffectTemplates.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/content/PlayerContentLoader.h"
#include "services/InGameAudioControl.h"

PlayerWorld::PlayerWorld(PlayerWorldOptions options) : t(options.seed, "PlayerWorld") {
  RegisterPlayerTemplates(registry);
  RegisterEffectTemplates(registry);
  PlayerContentLoader::Result loaded = PlayerContentLoader::Load(EmbeddedContentFiles(), registry);
  // EXPECT, because a fatal assertion returns from its function and cannot be used in a
  // constructor. Empty content stands in after a failed load, so the pointer is not null below.
  EXPECT_TRUE(loaded) << loaded.error;
  content = loaded ? std::move(loaded.content) : std::make_unique<PlayerContent>();
  GameStateManager::GAME_STATE = GameState::GAME;
  // Written before any manager is created, so levels, selections and ownership are in place when
  // they are first read.
  for (const auto& [key, value] : options.stored) PlayerPrefs::SetInt(key, value);

  // The managers are put together outside the scene and join it in one go at t->Add, so none of
  // them is in the scene without the others.
  auto tree = std::make_unique<GameObject>("Managers");
  tree->AddComponent<CommonPlayerSettings>();
  if (options.guns) {
    // Test guns without a look of their own get the pistol's and fire the standard bullet.
    for (GunItem& gun : *options.guns) {
      if (!gun.prfGun) gun.prfGun = registry.Find("Gun_Pistol");
      if (!gun.prfAmmo) gun.prfAmmo = registry.Find("BulletPlayer");
    }
    // Only the player's guns are replaced; the second gun list, the laser and the shell still come
    // from the authored content.
    guns = tree->AddComponent<CommonGun>(*options.guns, MakeGunItems(*content, registry, true),
                                         registry.Find(content->prfLaser), registry.Find(content->prfShell));
  } else {
    guns = AddCommonGun(*tree, *content, registry);
  }
  outfits = AddCommonPlayerOutfits(*tree, *content, registry);
  ammo = tree->AddComponent<AmmoCreator>();
  effects = tree->AddComponent<EffectCreator>();
  AuthorEffects(*effects, registry);
  watch = tree->AddComponent<EffectWatch>();
  tree->AddComponent<InGameAudioControl>();
  levels = tree->AddComponent<MainLevelManager>();
  creator = AddPlayerCreator(*tree, registry);
  managers = t->Add(std::move(tree));

  level = t->CreateObject("Level")->AddComponent<LevelController>();
  // Set by hand, because no level is started through the manager here.
  levels->ActiveLevelScript = level;
  hud = t->CreateObject("Canvas")->AddComponent<GameMenuControl>();
  Step();
  // Follows the first frame, so the tests begin with the level standing on its stage.
  OnStage(true);
}

PlayerWorld::~PlayerWorld() {
  // The game state is static and outlives this world; without the reset the next test would begin
  // in GAME.
  GameStateManager::GAME_STATE = GameState::MENU;
}

PlayerMain* PlayerWorld::player() const {
  return PlayerCreator::ActivePlayerMain.get();
}

PlayerWeaponControl& PlayerWorld::weapon() const {
  return *player()->myWeaponControl;
}

PlayerMotionControl& PlayerWorld::motion() const {
  return *player()->myMotionControl;
}

PlayerOutfitController& PlayerWorld::outfit() const {
  return *player()->myOutfit;
}

Gun* PlayerWorld::gun() const {
  return weapon().myGun.get();
}

float PlayerWorld::aim() const {
  return weapon().AimAngle();
}

float PlayerWorld::facing() const {
  return Mathf::Sign(player()->transform().localScale.x);
}

void PlayerWorld::OnStage(bool onStage) {
  level->LevelState =
      onStage ? LevelController::eLevelState::ON_STAGE : LevelController::eLevelState::CHANGING_STAGE;
}

std::vector<GameObject*> PlayerWorld::LiveBullets() const {
  std::vector<GameObject*> out;
  // The factory's list keeps entries for destroyed bullets, whose Refs test false, so they are
  // skipped. The returned pointers hold only while those bullets exist.
  for (const Ref<GameObject>& bullet : ammo->CreatedArrows)
    if (bullet) out.push_back(bullet.get());
  return out;
}

BaseEnemy* PlayerWorld::MakeEnemy(float x) {
  GameObject* root = t->CreateObject("TestEnemy");
  root->transform().localPosition = {x, 0.4f, 0};
  // Kinematic, so gravity does not pull the enemy away from where the test put it.
  root->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  auto* enemy = root->AddComponent<BaseEnemy>();
  GameObject* body = root->CreateChild("BodyZone");
  body->tag = "Enemy";
  body->AddComponent<BoxCollider2D>(Vector2{0.4f, 1.2f})->isTrigger = true;
  // The contact area is a child of the enemy, so its relay is given the root, where BaseEnemy
  // sits.
  body->AddComponent<ColliderEventHandler>(HitData::eType::BODY, root);
  return enemy;
}

GameObject* PlayerWorld::MakeEnemyBulletAt(float x, float y) {
  return Instantiate(*registry.Find("BulletEnemy"), {x, y, 0}, 0);
}

GunItem PlayerWorld::TestGun(const char* name, int damage, int bulletCount, float firePeriod,
                             float distortion, float periodOfFireTime) {
  GunItem gun;
  gun.Name = name;
  gun.Damage = damage;
  gun.BulletCount = bulletCount;
  gun.FirePeriod = firePeriod;
  gun.DistortionAngle = distortion;
  gun.PeriodOfFireTime = periodOfFireTime;
  // Owned through the default flag, with no stored key needed. The look and bullet stay unset for
  // the constructor to fill in.
  gun.isDefault = true;
  return gun;
}
