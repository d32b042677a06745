/*
 * Plays a whole boss level in the real game scene, from the first drop through an escape to the
 * floor above and back to the killing hit. Tower supplies small level data, FlightWorld builds the
 * scene from it with the game's own build steps, and the test steps frames until each stage of the
 * fight is reached. Hits are real bullets that fly into the boss, so collision, damage, level and
 * coin code all take part. The phases depend on each other and have to run in this order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "enemies/EffectCreator.h"
#include "enemies/EnemyBossMissile.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "levels/StageController.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/BaseBullet.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "scenes/EffectTemplates.h"
#include "scenes/GameScene.h"
#include "scenes/TemplateRegistry.h"
#include "scenes/content/ContentLoader.h"
#include "support/EffectWatch.h"
#include "support/TestScene.h"

using nlohmann::json;

namespace {

// Reaches isOnStart through a derived class. The flag is true from the boss's first active frame
// until it has landed, and again after each return.
struct BossProbe : EnemyBossMissile {
  static bool OnStart(const EnemyBossMissile& b) { return static_cast<const BossProbe&>(b).isOnStart; }
};

// Every level of the act: the boss on the ground floor, one walker on the floor above.
json Tower() {
  // In these JSON lists, a list made up wholly of pairs that begin with a string becomes an
  // object, and other lists become arrays. So {"StageA"} is an array of one name, and each stage
  // is an object.
  json level = {{"isInfinite", false},
                {"OverrideStageSettings", false},
                {"prfStages", {"StageA"}},
                {"stages",
                 {{{"template", "StageA"}, {"Spawns", {"BossA"}}},
                  {{"template", "StageB"}, {"Spawns", {"EnemyWalker"}}}}}};
  json act = {{"Name", "Testers"},
              {"Reward", 100},
              {"Palatte", "#a8433a"},
              {"ColorBodyPalette", {"#c0392b"}},
              {"ColorHeadPalette", {"#f1c27d"}},
              {"Set",
               {{"prfBottom", {"DecoSofa", "DecoPlant"}},
                {"prfMidItems", {"DecoClock"}},
                {"prfTopItems", {"DecoLamp"}}}},
              {"levels", json::array({level, level, level, level, level, level})}};
  // Copies the act for its colours and decoration, then replaces the name and the levels, leaving
  // one infinite level with a walker and no boss.
  json endless = act;
  endless["Name"] = "Endless";
  endless["levels"] = {{{"isInfinite", true},
                        {"OverrideStageSettings", false},
                        {"prfStages", {"StageA"}},
                        {"stages", {{{"template", "StageA"}, {"Spawns", {"EnemyWalker"}}}}}}};
  return {{"FrontPalatte", {"#101010", "#202020", "#303030", "#404040", "#505050"}},
          {"acts", {act}},
          {"InfiniteAct", endless}};
}

// The game scene built by its own steps from the tower above with the shipped templates, the effect
// factory authored as the game scene authors it, on a TestScene.
struct FlightWorld {
  FlightWorld() : t(5, "FlightWorld") {
    t.PastTheFirstRun();
    t.CalmFeel();
    AudioDevice::OpenNull();
    std::map<std::string, std::string> files = EmbeddedContentFiles();
    // Replaces just the acts; the rest of the content is what the game ships with.
    files["acts.json"] = Tower().dump();
    GameScene::Loaded loaded = GameScene::Load(files);
    EXPECT_EQ(loaded.error, "");
    // A constructor cannot use the fatal ASSERT macros, so a failed load leaves ok false and watch
    // null, and the test has to check ok before it uses the world.
    if (!loaded) return;
    registry = loaded.registry;
    auto build = GameScene::NewBuild(loaded);
    for (const GameScene::BuildStep& step : GameScene::Steps(build)) {
      step.run(t.scene());
      // The effect factory has to be filled as soon as its step has made it, before the later
      // steps run.
      if (step.name == "managers" && EffectCreator::instance)
        AuthorEffects(*EffectCreator::instance, *registry);
    }
    watch = t->CreateObject("EffectWatch")->AddComponent<EffectWatch>();
    t.StepFrames(2);
    ok = PlayerCreator::ActivePlayerMain.get() != nullptr;
  }
  // The game state is static and outlives this world, so it is put back for the next test.
  ~FlightWorld() { GameStateManager::GAME_STATE = GameState::MENU; }

  LevelController* level() const { return MainLevelManager::ActiveLevel(); }
  // Returns the first boss still in existence, hidden or not, or null when there is none. Entries
  // of destroyed enemies stay in the list, hence the test of each Ref.
  EnemyBossMissile* Boss() const {
    for (const Ref<GameObject>& object : EnemyCreator::instance->CreatedEnemies)
      if (object)
        if (auto* boss = object->GetComponent<EnemyBossMissile>()) return boss;
    return nullptr;
  }
  void KillAllButTheBoss() {
    for (const Ref<GameObject>& object : EnemyCreator::instance->CreatedEnemies)
      if (object)
        if (auto* enemy = object->GetComponent<BaseEnemy>(); enemy && !enemy->isBoss) enemy->DieDirect();
  }
  // A player bullet at the boss's hip from its player side, stepped until it has arrived.
  void HitBoss(int damage) {
    EnemyBossMissile* boss = Boss();
    const Vector3 at = boss->transform().position();
    // The side that faces the centre. For a boss at x = -3.6 the bullet starts at -2.8 and flies
    // left.
    const float side = at.x < 0 ? 1.0f : -1.0f;
    GameObject* bullet = t->CreateObject("Bullet");
    bullet->tag = "PlayerAmmo";
    bullet->transform().localPosition = {at.x + side * 0.8f, at.y, 0};
    bullet->AddComponent<BaseBullet>()->Damage = damage;
    auto* body = bullet->AddComponent<Rigidbody2D>();
    // Without gravity the bullet keeps the height of the boss's root.
    body->gravityScale = 0;
    bullet->AddComponent<CircleCollider2D>(0.04f)->isTrigger = true;
    body->SetVelocity({-side * 30, 0});
    // At 30 units a second a bullet covers 0.5 a frame, so three frames carry it 1.5 units, well
    // past the 0.8 gap.
    t.StepFrames(3);
  }

  TestScene t;
  std::shared_ptr<TemplateRegistry> registry;
  bool ok = false;
  EffectWatch* watch = nullptr;
};

TEST(BossFlight, EachSurvivedHitSendsTheBossUpAFloorWhereItReturnsOnceTheWaveIsGoneAndItsDeathWins) {
  FlightWorld w;
  ASSERT_TRUE(w.ok);
  GameStateManager::instance->StartGame(0);
  ASSERT_TRUE(w.t.StepUntil([&] { return w.Boss() != nullptr; }, 200));
  EnemyBossMissile* boss = w.Boss();
  w.t.StepFrames(1);  // its first active frame: the drop begins
  ASSERT_TRUE(BossProbe::OnStart(*boss));
  ASSERT_TRUE(w.t.StepUntil([&] { return !BossProbe::OnStart(*boss); }, 120));
  LevelController* level = w.level();
  EXPECT_EQ(level->ActiveStageNumb, 0);
  // Counted before the first hit, since the escape adds a floor.
  const size_t floors = level->Stages.size();

  // A hit, and another while it walks off: it leaves the floor once.
  w.HitBoss(1);
  EXPECT_EQ(level->LevelState, LevelController::eLevelState::CHANGING_STAGE);
  // Long enough for the knock-back and the wait to end, so the second bullet meets the boss while
  // it is walking off.
  w.t.StepSeconds(0.7f);
  w.HitBoss(1);
  ASSERT_TRUE(w.t.StepUntil([&] { return Log::Count("Stage postponed") == 1; }, 300));
  EXPECT_FLOAT_EQ(boss->Health, boss->StartHealth - 2);
  EXPECT_EQ(level->Stages.size(), floors + 1) << "a floor is stacked for its next escape";

  // The level climbs; the boss waits hidden on the new floor while that floor's walker lives.
  ASSERT_TRUE(w.t.StepUntil(
      [&] {
        return level->ActiveStageNumb == 1 && level->LevelState == LevelController::eLevelState::ON_STAGE;
      },
      600));
  // Checked again after the climb: a second departure, started by the second hit, would have
  // logged by now.
  EXPECT_EQ(Log::Count("Stage postponed"), 1);
  EXPECT_FALSE(boss->gameObject()->activeSelf());
  // A further second with the walker alive shows that the boss is not waiting on a timer.
  w.t.StepSeconds(1);
  EXPECT_FALSE(boss->gameObject()->activeSelf());
  w.KillAllButTheBoss();

  // It comes back with a new drop onto its new floor.
  ASSERT_TRUE(w.t.StepUntil([&] { return boss->gameObject()->activeSelf(); }, 200));
  EXPECT_TRUE(BossProbe::OnStart(*boss));
  const float floorY = level->Stages[1]->transform().position().y;
  // The root rests 1.04 above the floor and the drop starts 1.5 higher, so just after the return
  // more than 1 unit is still left to fall.
  EXPECT_GT(boss->transform().position().y, floorY + 1.04f + 1);
  ASSERT_TRUE(w.t.StepUntil([&] { return !BossProbe::OnStart(*boss); }, 120));
  EXPECT_NEAR(boss->transform().position().y, floorY + 1.04f, 1e-3);

  // The killing hit wins the level.
  const int gold = PointController::instance->Gold;
  // Leaves exactly what one bullet of damage 1 takes.
  boss->Health = 1;
  w.HitBoss(1);
  ASSERT_TRUE(boss->isDead);
  ASSERT_TRUE(w.t.StepUntil([&] { return Log::Contains("Level finished WIN"); }, 60));
  // The walker died through DieDirect, which makes no coin, so all five belong to the boss.
  EXPECT_EQ(w.watch->Count("CreateCoin"), 5);
  // Gold is paid when coins arrive, so they need time to fly.
  w.t.StepSeconds(2);
  EXPECT_GT(PointController::instance->Gold, gold) << "the coins reached the player";
}

}  // namespace
