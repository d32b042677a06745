#pragma once

#include <memory>
#include <string>

#include "enemies/BaseEnemy.h"
#include "enemies/EffectCreator.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/PointController.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "player/GameMenuControl.h"
#include "player/PlayerMain.h"
#include "scenes/TemplateRegistry.h"
#include "scenes/content/PlayerContent.h"
#include "services/InGameAudioControl.h"
#include "support/EffectWatch.h"
#include "support/TestScene.h"

class AmmoCreator;
class CameraFollow;
class CommonGun;

struct EnemyTestOptions {
  // A plain player object at x 0 (PlayerMain only), or none.
  bool withPlayer = true;
  // Instead: the real player made by the player factory (with its outfit and armour), the gun
  // catalogue with the enemy guns, the bullet factory and the camera rig.
  bool realPlayer = false;
  // The effect factory copies the real effect templates (otherwise its slots stay empty and no effect
  // is made).
  bool realEffects = true;
  uint64_t seed = 1;
};

// A floor to shoot enemies on: the managers a hit talks to (score keeper, HUD, active level, effect and
// enemy factories, the sound player with its real clips on the null audio backend), the registered enemy
// and effect templates, and a player at x 0 (see the options). The game state is GAME and the level
// stands ON_STAGE, with no floors of its own.
class EnemyTestWorld {
 public:
  explicit EnemyTestWorld(bool withPlayer = true, uint64_t seed = 1);
  explicit EnemyTestWorld(EnemyTestOptions options);
  ~EnemyTestWorld();

  // An enemy of a registered template with its root at (x, y), after its first active frame.
  BaseEnemy* Spawn(const std::string& templateName, float x = -2, float y = 0);
  template <typename T>
  T* SpawnAs(const std::string& templateName, float x = -2, float y = 0) {
    return dynamic_cast<T*>(Spawn(templateName, x, y));
  }
  // A player bullet: tagged "PlayerAmmo", a small trigger on a dynamic body without gravity, its damage
  // given by "SetDamage", flying at `velocity` units per second.
  GameObject* Shoot(Vector2 from, Vector2 velocity, int damage);
  // A bullet fired from 0.6 units beside the enemy's zone, toward the player's side of it, at the height
  // of its head or body zone; steps until it has arrived (a few physics steps).
  void HitZone(BaseEnemy& enemy, HitData::eType zone, int damage);

  bool ClipPlaying(const std::string& clipName) const;
  // Clips of every playing voice, in voice order.
  std::vector<std::string> PlayingClips() const;
  // Live objects whose name starts with `prefix` (copies are "<template> (Clone)").
  int CountObjects(const std::string& prefix);

  TemplateRegistry registry;
  std::unique_ptr<PlayerContent> playerContent;
  TestScene t;
  PointController* points = nullptr;
  GameMenuControl* hud = nullptr;
  MainLevelManager* levels = nullptr;
  LevelController* level = nullptr;
  EffectCreator* effects = nullptr;
  EffectWatch* watch = nullptr;  // the effects made, as they appear
  EnemyCreator* creator = nullptr;
  InGameAudioControl* audio = nullptr;
  PlayerMain* player = nullptr;
  // With a real player only:
  CommonGun* guns = nullptr;
  AmmoCreator* ammo = nullptr;
  CameraFollow* camera = nullptr;
};
