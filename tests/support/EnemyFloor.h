#pragma once

// A run of the game scene (GameUi) on a quiet ground floor, for tests that put enemies in front of the
// game's own player. The first level of the first act is cut to: a ground floor whose one arrival is
// killed as it comes and whose wave then waits far longer than any test runs, the boss floor, and one
// floor above it. Nothing else comes, the floor never finishes, and the player stands at x 0 on a floor
// at height 0, as the level puts it there. Header-only.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyCreator.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/AmmoCreator.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "scenes/TemplateRegistry.h"
#include "support/EffectWatch.h"
#include "support/GameUi.h"

class EnemyFloor : public GameUi {
 public:
  // The held wave's wait after its one arrival, in seconds.
  static constexpr float kQuietSeconds = 10000;

  EnemyFloor() : GameUi({{"acts.json", QuietActs()}}) {
    EXPECT_EQ(error, "");
    if (!error.empty()) return;
    t.CalmFeel();
    EXPECT_TRUE(StartRun(0, true)) << "the player never stood on the ground floor";
    // The floor's one arrival dies as it comes; its body is gone a second later.
    EXPECT_TRUE(t.StepUntil([] { return !EnemyCreator::instance->CreatedEnemies.empty(); }, 120));
    t.StepFrames(1);  // its first active frame: it faces the player
    for (const Ref<GameObject>& made : EnemyCreator::instance->CreatedEnemies)
      if (GameObject* o = made.get()) o->GetComponent<BaseEnemy>()->DieDirect();
    t.StepSeconds(BaseEnemy::kDeadLifetime + 0.1f);
    player = PlayerCreator::ActivePlayerMain.get();
    EXPECT_NE(player, nullptr);
    watch = t->CreateObject("EffectWatch")->AddComponent<EffectWatch>();
    watch->Forget();  // the arrival's death is not the test's
  }

  // The shipped acts with the first level made quiet (see above).
  static std::string QuietActs() {
    nlohmann::json acts = nlohmann::json::parse(ShippedFile("acts.json"));
    acts["acts"][0]["levels"][0] =
        nlohmann::json{{"OverrideStageSettings", false},
                       {"prfStages", {"StageA"}},
                       {"stages",
                        {{{"template", "StageA"},
                          {"Spawns", {{{"prfEnemy", "EnemyWalker"}, {"FinishDelay", kQuietSeconds}}}}},
                         {{"template", "StageA"}, {"Spawns", {"BossA"}}},
                         {{"template", "StageC"}, {"Spawns", {"EnemyWalker"}}}}}};
    return acts.dump();
  }

  const Template* TemplateNamed(const std::string& name) const { return build->registry->Find(name); }

  // An enemy made by the game's enemy factory with its root at (x, y), after its first active frame.
  BaseEnemy* Spawn(const std::string& templateName, float x = -2, float y = 0) {
    GameObject* enemy = EnemyCreator::instance->CreateEnemy(TemplateNamed(templateName), Vector2{x, y});
    if (enemy == nullptr) return nullptr;
    t.StepFrames(1);
    return enemy->GetComponent<BaseEnemy>();
  }
  template <typename T>
  T* SpawnAs(const std::string& templateName, float x = -2, float y = 0) {
    return dynamic_cast<T*>(Spawn(templateName, x, y));
  }

  // A player bullet from the game's bullet factory (its shell too), flying at `velocity` units a second.
  Ref<GameObject> Shoot(Vector2 from, Vector2 velocity, int damage) {
    GameObject* bullet = AmmoCreator::instance->CreateBullet(TemplateNamed("BulletPlayer"),
                                                             {from.x, from.y, 0}, velocity, 0, damage);
    EXPECT_NE(bullet, nullptr);
    if (bullet == nullptr) return nullptr;
    if (auto* body = bullet->GetComponent<Rigidbody2D>()) body->SetVelocity(velocity);
    return bullet;
  }

  // A player bullet fired from 0.6 units beside the enemy's zone toward it, at the height of its head or
  // body zone; steps until the bullet is gone or has flown 0.3 units past the enemy (at most half a
  // second), and one frame more, in which what the hit pushed moves. Returns the bullet, empty when the
  // hit removed it.
  Ref<GameObject> HitZone(BaseEnemy& enemy, HitData::eType zone, int damage) {
    const Vector3 at = enemy.transform().position();
    // The head zone's centre is the figure's head height; the body zone is hit at the hip.
    const float k = std::abs(enemy.LowestPointY()) / 0.8f;
    const float y = at.y + (zone == HitData::eType::HEAD ? 0.66f * k : 0.0f);
    const float side = at.x < 0 ? 1.0f : -1.0f;
    Ref<GameObject> bullet = Shoot({at.x + side * 0.6f * k, y}, {-side * 12, 0}, damage);
    t.StepUntil([&] { return !bullet || side * (bullet->transform().position().x - at.x) < -0.3f; }, 30);
    t.StepFrames(1);
    return bullet;
  }

  bool ClipPlaying(const std::string& clipName) const { return AudioDevice::Get().IsClipPlaying(clipName); }
  // Clips of every playing voice but the music's, in voice order.
  std::vector<std::string> PlayingClips() const {
    std::vector<std::string> clips;
    for (const AudioVoiceInfo& voice : AudioDevice::Get().PlayingVoices())
      if (!voice.music) clips.push_back(voice.clip);
    return clips;
  }

  PlayerMain* player = nullptr;
  EffectWatch* watch = nullptr;  // the effects made since the floor became quiet
};
