#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "enemies/Coin.h"
#include "enemies/EffectCreator.h"
#include "enemies/EnemyBossMissile.h"
#include "enemies/EnemyCreator.h"
#include "enemies/EnemyJumperMelee.h"
#include "enemies/WorldText.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "menus/MenuTransition.h"
#include "menus/PauseMenuControl.h"
#include "platform/app/AppInputSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "player/AmmoCreator.h"
#include "player/CommonGun.h"
#include "player/GameBossComes.h"
#include "player/GameMenuControl.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "player/PlayerWeaponControl.h"
#include "support/GameSceneWorld.h"

// Awkward moments of play on the whole game scene as the loader wires it: pauses in the middle of a
// sequence, a run left while one runs, presses during the climb.

namespace {

using State = LevelController::eLevelState;

// The shipped acts with every level made short: a ground floor with `groundSpawns` (none: empty), an empty
// floor, the boss floor and one floor above it, so a run reaches a normal climb and the boss within seconds.
std::string ShortLevels(const std::vector<std::string>& groundSpawns = {}) {
  nlohmann::json acts = nlohmann::json::parse(GameSceneWorld::ShippedFile("acts.json"));
  for (auto& act : acts["acts"]) {
    for (auto& level : act["levels"]) {
      const std::string boss = level.contains("StageSettings") && level["StageSettings"].contains("prfBoss")
                                   ? level["StageSettings"]["prfBoss"].get<std::string>()
                                   : "BossA";
      level = nlohmann::json{{"OverrideStageSettings", false},
                             {"prfStages", {"StageA"}},
                             {"stages",
                              {{{"template", "StageA"}, {"Spawns", groundSpawns}},
                               {{"template", "StageB"}},
                               {{"template", "StageA"}, {"Spawns", {boss}}},
                               {{"template", "StageC"}, {"Spawns", {"EnemyWalker"}}}}}};
    }
  }
  return acts.dump();
}

LevelController* Level() {
  return MainLevelManager::ActiveLevel();
}

bool Shown(const Ref<GameObject>& panel) {
  return panel && panel->activeInHierarchy();
}

MenuTransition& Menus() {
  return *MenuTransition::instance;
}

// The ways a running game is paused: the pause button, Esc, the window losing focus.
struct PauseWay {
  const char* name;
  std::function<void(GameSceneWorld&)> pause;
};
const std::vector<PauseWay>& PauseWays() {
  static const std::vector<PauseWay> ways = {
      {"pause button", [](GameSceneWorld& g) { EXPECT_TRUE(g.Click("btnPause")); }},
      {"Esc", [](GameSceneWorld& g) { g.Tap("Escape"); }},
      {"focus lost", [](GameSceneWorld&) { PauseMenuControl::OnFocusLost(); }},
  };
  return ways;
}

class PlayMoments : public ::testing::Test {
 protected:
  explicit PlayMoments(std::map<std::string, std::string> replaced = {}) : g(std::move(replaced)) {}
  void SetUp() override {
    ASSERT_EQ(g.error, "");
    g.t.StepFrames(2);
  }
  void Play() {
    ASSERT_TRUE(g.Click("btnPlay"));
    ASSERT_TRUE(g.t.StepUntil([] { return Level() && Level()->LevelState == State::ON_STAGE; }));
  }
  // The level won as the boss's death reports it; the walk-off starts.
  void Win() {
    Level()->OnLevelFinished(true);
    g.t.StepFrames(1);
  }

  GameSceneWorld g;
};

class ShortPlayMoments : public PlayMoments {
 protected:
  ShortPlayMoments() : PlayMoments({{"acts.json", ShortLevels()}}) {}
};

class JumperPlayMoments : public PlayMoments {
 protected:
  JumperPlayMoments() : PlayMoments({{"acts.json", ShortLevels({"EnemyJumper", "EnemyJumperHelmet"})}}) {}
};

// The first enemy of the run's enemy list that carries T, or null.
template <typename T>
T* FirstEnemy() {
  for (const Ref<GameObject>& e : EnemyCreator::instance->CreatedEnemies)
    if (GameObject* o = e.get())
      if (T* found = o->GetComponent<T>()) return found;
  return nullptr;
}

// Leaving a run from the pause panel while the won level walks off: nothing of the old run goes on, so
// the next run is not ended as won a moment after it started, nothing is stored, and the fresh player is
// left standing where it was made.
TEST_F(PlayMoments, LeavingThePausedWalkOffLeavesNothingOfTheOldRunRunning) {
  for (const char* way : {"btnPauseHome", "btnPauseRestart"}) {
    SCOPED_TRACE(way);
    Play();
    Win();
    g.t.StepSeconds(0.3f);
    ASSERT_TRUE(g.Click("btnPause"));
    g.t.StepFrames(2);
    ASSERT_TRUE(g.Click(way));
    g.t.StepSeconds(0.5f);
    PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->transform().position(), PlayerCreator::kStartPosition)
        << "nothing walks the new player";
    if (GameStateManager::GAME_STATE != GameState::GAME) {
      ASSERT_TRUE(g.Click("btnPlay"));
    }
    g.t.StepSeconds(3);
    EXPECT_EQ(GameStateManager::GAME_STATE, GameState::GAME) << "the new run is still running";
    EXPECT_FALSE(Shown(Menus().Menu_End));
    EXPECT_EQ(PlayerPrefs::GetInt(MainLevelManager::LAST_LEVEL, 0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("PREF_HIGHSCORE", 0), 0);
    ASSERT_TRUE(g.Click("btnPause"));
    ASSERT_TRUE(g.Click("btnPauseHome"));
    g.t.StepFrames(2);
  }
}

// The walk-off has taken its last step when the game is paused: the run ends only once the pause is
// over, and the end panel's continue starts a run that moves.
TEST_F(PlayMoments, APauseRightAfterTheWalkOffsLastStepHoldsTheEndOfTheRun) {
  Play();
  Win();
  ASSERT_TRUE(g.t.StepUntil([] {
    const PlayerMain* p = PlayerCreator::ActivePlayerMain.get();
    return p && std::fabs(p->transform().position().x) >= 5.5f;
  }));
  ASSERT_TRUE(g.Click("btnPause"));
  g.t.StepFrames(3);
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::PAUSE);
  EXPECT_TRUE(Shown(Menus().Menu_Pause));
  EXPECT_FALSE(Shown(Menus().Menu_End));
  ASSERT_TRUE(g.Click("btnResume"));
  g.t.StepFrames(3);
  EXPECT_TRUE(Shown(Menus().Menu_End));
  EXPECT_EQ(Time::timeScale, 1.0f);
  ASSERT_TRUE(g.Click("btnContunie"));
  const double before = Time::time;
  g.t.StepSeconds(1);
  EXPECT_GT(Time::time, before + 0.9) << "the next run is not frozen";
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::GAME);
}

// The boss banner flies once per arrival: pausing and resuming (each way) neither flies it again nor
// fills the hurt boss's bar; a pause in the middle of the flight lets it finish where it was.
TEST_F(ShortPlayMoments, TheBossBannerFliesOncePerArrivalWhateverPausesComeBetween) {
  for (const PauseWay& way : PauseWays()) {
    SCOPED_TRACE(way.name);
    Play();
    GameMenuControl& hud = *GameMenuControl::instance;
    GameObject* banner = hud.BossComes->gameObject();
    ASSERT_TRUE(g.t.StepUntil([&] { return banner->activeInHierarchy(); }, 600));
    g.t.StepSeconds(0.3f);  // in the first leg
    way.pause(g);
    g.t.StepFrames(3);
    ASSERT_EQ(GameStateManager::GAME_STATE, GameState::PAUSE);
    ASSERT_TRUE(g.Click("btnResume"));
    ASSERT_TRUE(g.t.StepUntil([&] { return Shown(hud.objTopBossStatus); }, 240)) << "the flight ends";
    // The boss is hurt, then the game is paused and resumed.
    hud.SetBossHealthStatus(0.5f);
    g.t.StepSeconds(1);
    const float fill = hud.imgBossHealthBar->fillAmount();
    ASSERT_LE(fill, 0.5f);
    const Vector3 rest = banner->transform().position();
    way.pause(g);
    g.t.StepFrames(3);
    ASSERT_TRUE(g.Click("btnResume"));
    float largest = 0;
    for (int frame = 0; frame < 150; ++frame) {
      g.t.StepFrames(1);
      largest = std::max(largest, banner->transform().localScale.x);
      ASSERT_LT(Vector3::Distance(banner->transform().position(), rest), 0.01f) << "frame " << frame;
    }
    EXPECT_LT(largest, 1.3f);
    EXPECT_EQ(hud.imgBossHealthBar->fillAmount(), fill);
    ASSERT_TRUE(g.Click("btnPause"));
    ASSERT_TRUE(g.Click("btnPauseHome"));
    g.t.StepFrames(2);
  }
}

// A shot button pressed during a real climb and held: the arm sweeps in the first frame on the new floor.
TEST_F(ShortPlayMoments, AShotButtonHeldThroughTheClimbAimsInTheFirstFrameOnTheNewFloor) {
  Play();
  ASSERT_TRUE(g.t.StepUntil([] { return Level()->LevelState == State::CHANGING_STAGE; }));
  g.t.StepFrames(10);
  ASSERT_TRUE(g.ui().Press("btnRightShot"));
  PlayerWeaponControl& weapon = *PlayerCreator::ActivePlayerMain->myWeaponControl;
  const float rest = weapon.WeaponParents->transform().localRotation;
  ASSERT_TRUE(g.t.StepUntil([] { return Level()->LevelState == State::ON_STAGE; }));
  EXPECT_EQ(weapon.WeaponParents->transform().localRotation, rest);
  g.t.StepFrames(1);
  EXPECT_NE(weapon.WeaponParents->transform().localRotation, rest) << "aiming starts in the first frame";
  g.ui().Release("btnRightShot");
}

// A jumper's leap ends at its own standing height: its feet never go below the floor it lands on.
TEST_F(JumperPlayMoments, AJumperLeapsDownToItsOwnStandingHeightNotThePlayers) {
  Play();
  for (int jumper = 0; jumper < 2; ++jumper) {
    SCOPED_TRACE(jumper);
    EnemyJumperMelee* enemy = nullptr;
    ASSERT_TRUE(g.t.StepUntil([&] {
      enemy = nullptr;
      int seen = 0;
      for (const Ref<GameObject>& e : EnemyCreator::instance->CreatedEnemies)
        if (GameObject* o = e.get())
          if (auto* j = o->GetComponent<EnemyJumperMelee>(); j && seen++ == jumper) enemy = j;
      return enemy != nullptr;
    }));
    g.t.StepFrames(1);
    float lowest = 1e9f;
    while (enemy->IsSequenceRunning("IStartRotateAnim")) {
      g.t.StepFrames(1);
      lowest = std::min(lowest, enemy->transform().position().y);
    }
    EXPECT_GE(lowest, enemy->transform().position().y - 1e-4f) << "landed at its standing height";
    // The player does not wait to be reached.
    enemy->gameObject()->SetActive(false);
  }
}

// A boss hit while it still walks in: the walk-off wins over the approach, the boss leaves its floor
// and the level climbs on. A boss that stops nearer the player than today's bosses widens the moment.
TEST_F(ShortPlayMoments, ABossHitWhileItWalksInLeavesItsFloor) {
  Play();
  ASSERT_TRUE(g.t.StepUntil([] { return FirstEnemy<EnemyBossMissile>() != nullptr; }, 900));
  EnemyBossMissile& boss = *FirstEnemy<EnemyBossMissile>();
  boss.StopDistanceToPlayer = 1;
  g.t.StepSeconds(0.8f);  // the drop is over; it walks in
  const Vector3 at = boss.transform().position();
  ASSERT_GT(std::fabs(at.x), 2.5f);
  const float out = at.x > 0 ? 1.0f : -1.0f;
  const int stageBefore = Level()->ActiveStageNumb;
  // Body shots until one gets through its armour.
  for (int shot = 0; shot < 4 && Level()->LevelState == State::ON_STAGE; ++shot) {
    const Vector3 now = boss.transform().position();
    AmmoCreator::instance->CreateBullet(CommonGun::instance->Guns[0].prfAmmo, {now.x - out * 0.7f, now.y, 0},
                                        {out, 0}, PlayerWeaponControl::kBulletSpeed, 1);
    g.t.StepFrames(4);
  }
  ASSERT_EQ(Level()->LevelState, State::CHANGING_STAGE) << "hit";
  ASSERT_TRUE(g.t.StepUntil([] { return Level()->LevelState == State::ON_STAGE; }, 600))
      << "the boss left and the player climbed after it";
  EXPECT_EQ(Level()->ActiveStageNumb, stageBefore + 1);
  EXPECT_TRUE(Log::Contains("Stage postponed"));
}

// Coins in flight when the game is paused wait in the air, and pay their gold when they arrive after it.
TEST_F(PlayMoments, CoinsInFlightWaitOutAPauseAndPayWhenTheyArrive) {
  for (const PauseWay& way : PauseWays()) {
    SCOPED_TRACE(way.name);
    Play();
    const int gold = PointController::instance->Gold;
    const Vector3 player = PlayerCreator::ActivePlayerMain->transform().position();
    EffectCreator::instance->CreateCoin(player + Vector3{2, 1.5f, 0});
    const size_t coins =
        EffectCreator::instance->CreatedEffects.back()->GetComponentsInChildren<Coin>().size();
    ASSERT_GT(coins, 0u);
    g.t.StepFrames(3);
    way.pause(g);
    g.t.StepSeconds(1);
    EXPECT_EQ(PointController::instance->Gold, gold);
    ASSERT_TRUE(g.Click("btnResume"));
    g.t.StepSeconds(2);
    EXPECT_EQ(PointController::instance->Gold, gold + int(coins)) << "every coin paid on arrival";
    ASSERT_TRUE(g.Click("btnPause"));
    ASSERT_TRUE(g.Click("btnPauseHome"));
    g.t.StepFrames(2);
  }
}

// The player is dying (the run will end as lost): no way of pausing takes hold, so no resume can put the
// run back into play, and the end panel comes as it would without the press.
TEST_F(PlayMoments, APauseWhileThePlayerIsDyingIsIgnoredAndTheRunEndsAsLost) {
  for (const PauseWay& way : PauseWays()) {
    SCOPED_TRACE(way.name);
    Play();
    PlayerCreator::ActivePlayerMain->Die(-1);
    ASSERT_EQ(GameStateManager::GAME_STATE, GameState::FINISHING);
    way.pause(g);
    g.t.StepFrames(2);
    EXPECT_EQ(GameStateManager::GAME_STATE, GameState::FINISHING);
    EXPECT_FALSE(Shown(Menus().Menu_Pause));
    EXPECT_EQ(Time::timeScale, 1.0f);
    ASSERT_TRUE(g.t.StepUntil([] { return Shown(Menus().Menu_End); }));
    EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU);
    ASSERT_TRUE(g.Click("btnEndMainMenu"));
    g.t.StepFrames(2);
  }
}

// A click that arrives in the game scene's very first frame (an input script timed to the end of the
// loading) reaches a scene whose components have all started, so it does what it would a frame later.
TEST(FirstFrame, AClickInTheGameScenesFirstFrameIsDelivered) {
  GameSceneWorld g;
  ASSERT_EQ(g.error, "");
  // Delivered where the application delivers input, in step 1 of the frame.
  bool clicked = false;
  g.t->System<AppInputSystem>().pump = [&](Scene&) {
    if (!clicked) clicked = g.Click("btnPlay");
  };
  g.t.StepFrames(2);
  ASSERT_TRUE(clicked) << "the main panel's play button is there from the first frame";
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::GAME);
  EXPECT_TRUE(Shown(Menus().Menu_Game));
  EXPECT_FALSE(Shown(Menus().Menu_Main));
  ASSERT_TRUE(g.t.StepUntil([] { return Level() && Level()->LevelState == State::ON_STAGE; }));
}

// "HEADSHOT" rises into the floor above: it draws in front of every floor slab, and a hit at the edge of
// the screen shows the whole word, moved in, not a cut piece of it.
TEST_F(PlayMoments, WorldTextsDrawAboveTheFloorsAndInsideTheScreen) {
  Play();
  auto graphics = Graphics::CreateHeadless(720, 1280);
  ASSERT_NE(graphics, nullptr);
  const float y = PlayerCreator::ActivePlayerMain->transform().position().y + 1.2f;
  for (float x : {3.45f, -3.45f, 0.0f}) {
    SCOPED_TRACE(x);
    EffectCreator::instance->CreateHeadshot({x, y, 0});
    Ref<GameObject> headshot = EffectCreator::instance->CreatedEffects.back();
    ASSERT_TRUE(headshot);
    WorldText* text = headshot->GetComponentInChildren<WorldText>(true);
    ASSERT_NE(text, nullptr);
    g.t.StepSeconds(1.5f);  // risen to the slab of the floor above
    ASSERT_TRUE(headshot);
    const std::vector<Renderer*> order = g.t->System<RenderSystem>().WorldDrawOrder();
    const auto at = std::find(order.begin(), order.end(), text);
    ASSERT_NE(at, order.end());
    for (auto later = at + 1; later != order.end(); ++later)
      EXPECT_NE((*later)->gameObject()->name, "Front") << "a floor slab drawn over the text";
    g.t->System<RenderSystem>().Render(*graphics);
    EXPECT_GE(text->drawnLeft(), 0);
    EXPECT_LE(text->drawnRight(), 720);
    EXPECT_GT(text->drawnRight() - text->drawnLeft(), 100) << "the whole word";
  }
}

}  // namespace
