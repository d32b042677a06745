#pragma once

// A real run of the game scene's own player (ArmedGame) on a quiet tower: the shipped content with its
// acts replaced, and optionally the carried gun given test stats. Nothing the floor sends ever reaches
// the player, so a test can aim, fire and be hit by what it makes itself for as long as it needs.

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include "ArmedGame.h"
#include "enemies/BaseEnemy.h"
#include "levels/BaseSpawnController.h"
#include "levels/LevelController.h"
#include "levels/StageController.h"
#include "platform/core/Mathf.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/GameSceneWorld.h"
#include "support/TestScene.h"

// The shipped acts with every level cut to a short tower whose floors each send one walker and then wait
// ten minutes before the next: the test removes each arrival as it comes (QuietRun::Step), so no
// enemy reaches the player, and the floor never ends by itself; climbs are begun by the level
// (QuietRun::Climb).
inline std::string QuietLevels() {
  nlohmann::json acts = nlohmann::json::parse(GameSceneWorld::ShippedFile("acts.json"));
  const nlohmann::json walker = {{"prfEnemy", "EnemyWalker"}, {"FinishDelay", 600}};
  for (auto& act : acts["acts"])
    for (auto& level : act["levels"])
      level = nlohmann::json{{"OverrideStageSettings", false},
                             {"prfStages", {"StageA"}},
                             {"stages",
                              {{{"template", "StageA"}, {"Spawns", {walker}}},
                               {{"template", "StageB"}, {"Spawns", {walker}}},
                               {{"template", "StageA"}, {"Spawns", {"BossA"}}},
                               {{"template", "StageC"}, {"Spawns", {walker}}}}}};
  return acts.dump();
}

struct TestGunStats {
  int damage = 0;
  int bullets = 0;
  float firePeriod = 0;
};

// The shipped gun catalogue with its first (carried) gun given these stats, no spread and 0.06 s
// between a burst's bullets.
inline std::string OneGun(TestGunStats stats) {
  nlohmann::json guns = nlohmann::json::parse(GameSceneWorld::ShippedFile("guns.json"));
  nlohmann::json& gun = guns["Guns"][0];
  gun["Name"] = "Tester";
  gun["Damage"] = stats.damage;
  gun["BulletCount"] = stats.bullets;
  gun["FirePeriod"] = stats.firePeriod;
  gun["DistortionAngle"] = 0;
  gun["PeriodOfFireTime"] = 0.06;
  return guns.dump();
}

// The game scene's own player in a real run on the first floor of a quiet tower (or, with `run`
// false, standing as made before any run), optionally carrying a test gun.
struct QuietRunOptions {
  TestGunStats gun;  // the shipped first gun when its bullets are 0
  bool run = true;
  std::vector<std::pair<std::string, int>> stored;  // stored integers before the first frame
};
struct QuietRun : ArmedGame {
  explicit QuietRun(QuietRunOptions options = {})
      : ArmedGame(Replaced(options.gun), [&] {
          for (const auto& [key, value] : options.stored) PlayerPrefs::SetInt(key, value);
        }) {
    EXPECT_EQ(error, "");
    if (options.run) {
      EXPECT_TRUE(StartRun(0, true));
    }
    Step();
  }
  static std::map<std::string, std::string> Replaced(TestGunStats gun) {
    std::map<std::string, std::string> files = {{"acts.json", QuietLevels()}};
    if (gun.bullets > 0) files["guns.json"] = OneGun(gun);
    return files;
  }
  static float aim() { return weapon().AimAngle(); }
  static float facing() { return Mathf::Sign(player()->transform().localScale.x); }
  Vector3 at() const { return player()->transform().position(); }

  // Frames, each followed by removing what the floor sent (enemies a test makes stay).
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      t.StepFrames(1);
      StageController* floor = level() ? level()->ActiveStageScript.get() : nullptr;
      if (BaseSpawnController* spawner = floor ? floor->mySpawnManager.get() : nullptr)
        for (const Ref<BaseEnemy>& enemy : spawner->CreatedEnemies)
          if (BaseEnemy* arrival = enemy.get()) t->Destroy(arrival->gameObject());
    }
  }
  void StepSeconds(float seconds) { Step(int(std::lround(seconds / TestScene::kFrameSeconds))); }
  // The floor is over as a cleared floor ends it: the climb to the next floor begins.
  void Climb() {
    level()->OnStageFinished();
    EXPECT_EQ(level()->LevelState, LevelController::eLevelState::CHANGING_STAGE);
  }
  void Arrive() { EXPECT_TRUE(FinishClimb()); }
};
