#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "player/GunItem.h"
#include "scenes/TemplateRegistry.h"
#include "scenes/content/PlayerContent.h"
#include "support/EffectWatch.h"
#include "support/TestScene.h"

class AmmoCreator;
class BaseEnemy;
class CommonGun;
class CommonPlayerOutfits;
class EffectCreator;
class GameMenuControl;
class Gun;
class LevelController;
class MainLevelManager;
class PlayerCreator;
class PlayerMain;
class PlayerMotionControl;
class PlayerOutfitController;
class PlayerWeaponControl;

struct PlayerWorldOptions {
  // The player's gun catalogue; the authored one (content/guns.json) when unset.
  std::optional<std::vector<GunItem>> guns;
  uint64_t seed = 1;
  // Stored integers in place before the managers exist (levels, selections, ownership).
  std::vector<std::pair<std::string, int>> stored;
};

// The player side of the game scene on a TestScene: the authored templates and catalogues, the
// managers the player talks to (HUD, bullet and effect factories, sound, a level manager with one
// level of no floors, standing on its stage), a run in the GAME state, and the player made by the
// factory, after one frame.
class PlayerWorld {
 public:
  explicit PlayerWorld(PlayerWorldOptions options = {});
  ~PlayerWorld();

  TemplateRegistry registry;
  std::unique_ptr<PlayerContent> content;
  TestScene t;
  GameObject* managers = nullptr;
  CommonGun* guns = nullptr;
  CommonPlayerOutfits* outfits = nullptr;
  AmmoCreator* ammo = nullptr;
  EffectCreator* effects = nullptr;
  EffectWatch* watch = nullptr;  // the effects made, as they appear
  PlayerCreator* creator = nullptr;
  MainLevelManager* levels = nullptr;
  LevelController* level = nullptr;
  GameMenuControl* hud = nullptr;

  PlayerMain* player() const;
  PlayerWeaponControl& weapon() const;
  PlayerMotionControl& motion() const;
  PlayerOutfitController& outfit() const;
  Gun* gun() const;
  // The arm's aim angle, -180..180 degrees.
  float aim() const;
  float facing() const;  // sign of the player's horizontal scale

  void Step(int frames = 1) { t.StepFrames(frames); }
  void OnStage(bool onStage);

  // Bullets the factory made that still exist.
  std::vector<GameObject*> LiveBullets() const;

  // A minimal enemy whose body contact area (tagged "Enemy", with its relay) stands at x.
  BaseEnemy* MakeEnemy(float x);
  // An enemy bullet placed on the player, not moving.
  GameObject* MakeEnemyBulletAt(float x, float y);

  // A player gun with the given stats, owned; the world gives it the pistol's look and bullet.
  static GunItem TestGun(const char* name, int damage, int bulletCount, float firePeriod,
                         float distortion = 0, float periodOfFireTime = 0.06f);
};
