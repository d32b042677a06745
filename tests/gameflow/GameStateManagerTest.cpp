/*
 * Plays whole runs through GameStateManager in the game's own scene and checks what starting,
 * ending and resetting do to the state, the stored progress, the counters and the panels.
 * StartGame begins a run, GameOver records its result and shows the end panel over it, and
 * GameOverDirect resets the scene; called on a live run, GameOverDirect drops it unrecorded. The
 * state, the last level and the time scale are static and outlive a scene, so the tests set them
 * or build a new Game instead of relying on leftovers. Level numbers count from 0 in code and from
 * 1 on the labels.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "enemies/CommonVariables.h"
#include "enemies/EffectCreator.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "levels/MainLevelManager.h"
#include "menus/MenuTransition.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/AmmoCreator.h"
#include "player/CameraFollow.h"
#include "player/CommonGun.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "scenes/HudPanel.h"
#include "services/InGameAudioControl.h"
#include "support/GameSceneWorld.h"
#include "support/LaunchedGame.h"
#include "support/LogExpectations.h"

namespace {

// The game scene as the game wires it, after its first frame; `setUp` writes the store before it.
struct Game : GameSceneWorld {
  // The base class builds the scene, setUp then writes the preferences, and only after that does
  // the first frame run. Managers pick up stored values such as the gold when they first become
  // active, so a value written after the frame would come too late for them.
  template <typename SetUp>
  Game(std::map<std::string, std::string> replaced, SetUp setUp) : GameSceneWorld(std::move(replaced)) {
    EXPECT_EQ(error, "");
    setUp();
    t.StepFrames(1);
  }
  template <typename SetUp>
  explicit Game(SetUp setUp) : Game({}, setUp) {}
  Game() : Game([] {}) {}
  GameStateManager& game() { return *GameStateManager::instance; }
  PointController& points() { return *PointController::instance; }
  MainLevelManager& levels() { return *MainLevelManager::instance; }
  // The end panel's labels and which of its two next-step buttons it offers.
  std::string EndLevel() const { return TextOf("Menu_End", "txtLevel"); }
  std::string EndScore() const { return TextOf("Menu_End", "txtEndScore"); }
  // True only when continue is on and restart is off. A panel that offers both buttons, or
  // neither, gives false, so a false result alone does not prove that restart is shown.
  bool OffersContinue() const {
    return Find("btnContunie")->activeSelf() && !Find("btnRestart")->activeSelf();
  }
};

// The player pressed pause on the HUD, then home (or restart) on the pause panel.
void AbandonFromPause(GameStateManager& game) {
  // Mimics the two button presses by their effects: pausing freezes the clock and leaving the
  // pause panel releases it. The run then ends through GameOverDirect, which takes no result, and
  // not through GameOver, which would record one.
  GameStateManager::GAME_STATE = GameState::PAUSE;
  Time::timeScale = 0;
  Time::timeScale = 1;
  game.GameOverDirect();
}

TEST(GameStateManager, IsInMenuWhenCreatedAndStartGameBeginsTheRun) {
  GameStateManager::GAME_STATE = GameState::FINISHING;  // left over from an earlier scene
  Game g;
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU);
  AudioSource& music = *InGameAudioControl::instance->MusicSource.get();
  music.SetTime(10);  // inside the menu part

  g.game().StartGame(4);
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::GAME);
  EXPECT_TRUE(g.Shown(HudPanel::kPanel));
  EXPECT_FALSE(g.Shown("Menu_Main"));
  EXPECT_NEAR(music.time(), Synth::kGamePartStart, 1e-3) << "the music moves on to its game part";
  EXPECT_TRUE(g.levels().ActiveLevelScript) << "the level is started";
  EXPECT_EQ(MainLevelManager::LastLevelNumb, 4);
  // An act has six levels, so levels 0 to 5 belong to act 0.
  EXPECT_EQ(MainLevelManager::LastActNumb, 0);
}

// Compares only the names and runs none of the steps, so it needs no scene. A step that is added,
// renamed or moved has to be changed in this list as well.
TEST(GameStateManager, ResetRunsTheTenStepsInOrderWithCommonVariablesLast) {
  std::vector<std::string> names;
  for (const GameStateManager::ResetStep& step : GameStateManager::ResetSteps()) names.push_back(step.name);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "MainLevelManager.Reset",
                       "GameMenuControl.Reset",
                       "AmmoCreator.Reset",
                       "CameraFollow.Reset",
                       "PlayerCreator.Reset",
                       "EnemyCreator.Reset",
                       "PointController.Reset",
                       "EffectCreator.Reset",
                       "DeadListMenu.Refresh",
                       "CommonVariables.Reset",
                   }));
}

TEST(GameStateManager, TheResetLeavesNothingOfTheRunBehind) {
  Game g;
  g.game().StartGame(0);
  // Enemies appear only some frames into a level. Without this wait the run might hold none, and
  // the check that they are removed would have nothing to look at.
  ASSERT_TRUE(g.t.StepUntil(
      [] { return EnemyCreator::instance && !EnemyCreator::instance->CreatedEnemies.empty(); }));
  g.points().AddScore(30);
  EffectCreator::instance->CreateHitNormal({0, 1, 0});
  AmmoCreator::instance->CreateBullet({0, 3, 0}, {0, 1}, CommonGun::instance->Guns[0], nullptr, 65);
  g.t.StepFrames(2);
  // The references are taken before the reset because they turn false once their object is
  // destroyed, which is how the test later tells that the old player and the old objects are gone.
  const Ref<PlayerMain> runner = PlayerCreator::ActivePlayerMain;
  std::vector<Ref<GameObject>> runObjects = EnemyCreator::instance->CreatedEnemies;
  for (const auto& list : {EffectCreator::instance->CreatedEffects, AmmoCreator::instance->CreatedArrows})
    runObjects.insert(runObjects.end(), list.begin(), list.end());
  ASSERT_GE(runObjects.size(), 3u);

  g.game().GameOverDirect();
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU);
  // The state is back to MENU, yet the in-game panel is still the visible one: the reset does not
  // itself switch to the main panel.
  EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Game.get());
  EXPECT_EQ(g.points().Score, 0);
  EXPECT_EQ(g.TextOf(HudPanel::kPanel, "txtScore"), "0");
  // Destroyed objects go with the frame, so one has to pass before the references are tested.
  g.t.StepFrames(1);
  for (const Ref<GameObject>& object : runObjects)
    EXPECT_FALSE(object) << "every enemy, effect and bullet goes";
  EXPECT_FALSE(runner) << "the player is made anew";
  EXPECT_TRUE(PlayerCreator::ActivePlayerMain);
  EXPECT_EQ(CameraFollow::instance->transform().position(), CameraFollow::instance->StartPosition);
}

TEST(GameStateManager, RunAbandonedFromPauseRecordsNothingAndLosesItsCoins) {
  Game g([] {
    PlayerPrefs::SetInt("PREF_GOLD", 10);
    PlayerPrefs::SetInt("PREF_HIGHSCORE", 5);
    PlayerPrefs::SetInt("LAST_LEVEL", 3);
  });
  g.game().StartGame(3);
  g.points().AddGold(7);
  g.points().AddScore(100);

  AbandonFromPause(g.game());

  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU);
  // The run had raised the gold in memory to 17; the reset goes back to the stored 10. The score
  // of 100 would have beaten the stored 5, so an unchanged high score shows that nothing was
  // recorded.
  EXPECT_EQ(g.points().Gold, 10);
  EXPECT_EQ(g.points().Score, 0);
  // The default of -1 cannot pass for a real value, so a missing key fails the check as well.
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_GOLD", -1), 10);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_HIGHSCORE", -1), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("LAST_LEVEL", -1), 3);
  EXPECT_FALSE(g.Shown("Menu_End"));
  EXPECT_EQ(g.TextOf(HudPanel::kPanel, "txtGold"), "10");
  EXPECT_EQ(g.TextOf("Menu_Main", "txtScore"), "SCORE:5");
}

TEST(GameStateManager, GameOverShowsTheEndPanelOverTheRunWithoutResettingIt) {
  Game g([] { PlayerPrefs::SetInt("LAST_LEVEL", 2); });
  g.game().StartGame(2);
  g.t.StepSeconds(1);
  g.points().AddScore(40);
  g.points().AddGold(3);
  const Ref<LevelController> level = g.levels().ActiveLevelScript;
  const Ref<PlayerMain> player = PlayerCreator::ActivePlayerMain;
  ASSERT_TRUE(level);
  ASSERT_TRUE(player);

  g.game().GameOver(false, false);

  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU);
  EXPECT_TRUE(g.Shown("Menu_End"));  // the end panel shows itself
  EXPECT_EQ(g.EndScore(), "40");     // taken before the counters were cleared
  EXPECT_EQ(g.EndLevel(), "LEVEL:3");
  EXPECT_FALSE(g.OffersContinue());
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_GOLD", -1), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_HIGHSCORE", -1), 40);
  // Only the score keeper's own counters are cleared; the run itself stays behind the panel.
  EXPECT_EQ(g.points().Score, 0);
  // The frames give a delayed removal or re-creation time to happen. Comparing the pointers then
  // proves that the level and the player are the same objects and not new ones of the same kind.
  g.t.StepFrames(2);
  EXPECT_EQ(g.levels().ActiveLevelScript.get(), level.get());
  EXPECT_EQ(PlayerCreator::ActivePlayerMain.get(), player.get());
  EXPECT_EQ(g.levels().GetLastLevel(), 2);
}

// Levels count from 0 across all acts, so with six levels an act the endless level is 6 * acts: 36
// for six acts, 6 for one. storedAfter is the value expected in LAST_LEVEL once the run has ended.
struct RunEndCase {
  const char* name;
  int acts;
  int storedLastLevel;
  int playedLevel;
  bool isWin;
  int storedAfter;
};

// The shipped tower cut down to its first `acts` acts (the endless act stays).
std::string FirstActsOfTheShippedTower(int acts) {
  nlohmann::json tower = nlohmann::json::parse(GameSceneWorld::ShippedFile("acts.json"));
  auto& list = tower["acts"];
  // Keeps the entries 0 to acts - 1, so acts = 1 leaves just the first. acts must not exceed the
  // length of the list, or the start of the range would lie past its end.
  list.erase(list.begin() + acts, list.end());
  return tower.dump();
}

class GameStateManagerRunEnd : public ::testing::TestWithParam<RunEndCase> {};

TEST_P(GameStateManagerRunEnd, StoredLastLevelAdvancesOnlyOnAWinAndNeverBeyondTheEndlessLevel) {
  const RunEndCase& c = GetParam();
  Game g({{"acts.json", FirstActsOfTheShippedTower(c.acts)}},
         [&] { PlayerPrefs::SetInt("LAST_LEVEL", c.storedLastLevel); });
  // Makes sure the shortened tower was really loaded; otherwise the one-act cases would be
  // measured against the wrong endless level.
  ASSERT_EQ(g.levels().NumberOfActs(), c.acts);
  g.game().StartGame(c.playedLevel);
  g.game().GameOver(c.isWin, false);
  // Advanced before the reset, so the play button already starts the new value.
  EXPECT_EQ(g.levels().GetLastLevel(), c.storedAfter);
  EXPECT_EQ(PlayerPrefs::GetInt("LAST_LEVEL", -1), c.storedAfter);

  // This reset carries no result, so it must neither advance the progress a second time nor take
  // it back.
  g.game().GameOverDirect();
  EXPECT_EQ(g.levels().GetLastLevel(), c.storedAfter) << "the reset keeps the advanced progress";
  EXPECT_EQ(PlayerPrefs::GetInt("LAST_LEVEL", -1), c.storedAfter);
}

// The edge cases sit at the end of the tower: a win on 35 stores 36, and a win on 36 stays at 36.
// The one-act tower repeats this at 5 and 6, which shows that the limit follows the number of acts
// and is not a fixed 36. Each name becomes part of a test name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GameStateManagerRunEnd,
                         ::testing::Values(RunEndCase{"WinFirstLevel", 6, 0, 0, true, 1},
                                           RunEndCase{"LoseFirstLevel", 6, 0, 0, false, 0},
                                           RunEndCase{"WinMidAct", 6, 4, 4, true, 5},
                                           RunEndCase{"LoseMidAct", 6, 4, 4, false, 4},
                                           RunEndCase{"WinLastAuthoredLevel", 6, 35, 35, true, 36},
                                           RunEndCase{"WinEndlessLevel", 6, 36, 36, true, 36},
                                           RunEndCase{"WinLastLevelOfOneAct", 1, 5, 5, true, 6},
                                           RunEndCase{"WinEndlessOfOneAct", 1, 6, 6, true, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameStateManager, ContinueAfterTheLastAuthoredLevelStartsTheEndlessLevel) {
  Game g([] { PlayerPrefs::SetInt("LAST_LEVEL", 35); });
  g.game().StartGame(g.levels().GetLastLevel());
  g.game().GameOver(true, true);
  EXPECT_TRUE(g.Shown("Menu_Deadlist"));
  EXPECT_EQ(g.TextOf("Menu_End", "txtNextLevel"), "LEVEL INF.");

  // The end panel's continue button.
  g.game().GameOverDirect();
  // LastLevelNumb survives the reset and still holds 35, so this starts 35 + 1 = 36, the endless
  // level.
  g.game().StartGame(MainLevelManager::LastLevelNumb + 1);
  EXPECT_EQ(MainLevelManager::LastLevelNumb, 36);
  EXPECT_EQ(MainLevelManager::LastActNumb, 5);  // the endless level keeps the act of the last story level
  EXPECT_EQ(g.levels().GetLastLevel(), 36);     // the play button starts the endless level from now on
}

TEST(GameStateManager, DeadListOpensOnlyWhenTheWonLevelCompletedAnAct) {
  Game g;
  g.game().StartGame(4);
  g.game().GameOver(true, false);
  EXPECT_TRUE(g.Shown("Menu_End"));
  EXPECT_FALSE(g.Shown("Menu_Deadlist"));
  g.game().GameOverDirect();
  g.game().StartGame(5);
  // The second argument says that the win completed an act, which is true of level 5, the last of
  // act 0. The label then reads LEVEL:6, the level just won and not the next one.
  g.game().GameOver(true, true);
  EXPECT_TRUE(g.Shown("Menu_Deadlist"));
  EXPECT_TRUE(g.OffersContinue());
  EXPECT_EQ(g.EndLevel(), "LEVEL:6");
}

TEST(GameStateManager, ASecondEndOfTheSameRunIsIgnored) {
  // A player killed by a bullet during the win walk-off reports a loss 0.75 s later, after the
  // walk-off has already ended the run as won.
  Game g;
  g.game().StartGame(0);
  g.points().AddScore(12);
  g.game().GameOver(true, false);
  // The first call has already put the state back to MENU, so this one finds no run to end. If it
  // were handled, restart would replace continue and the cleared score of 0 would replace the 12.
  g.game().GameOver(false, false);

  EXPECT_TRUE(g.Shown("Menu_End"));
  EXPECT_TRUE(g.OffersContinue());
  EXPECT_EQ(g.EndScore(), "12");
  EXPECT_EQ(g.levels().GetLastLevel(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_HIGHSCORE", -1), 12);
  ExpectLogWarning("GameOver ignored: no run is running");
}

// The guard against a second end must not simply demand the GAME state: a dying or paused run has
// not ended yet and still needs its end panel.
TEST(GameStateManager, AGameOverWhileDyingOrPausedStillEndsTheRun) {
  for (GameState state : {GameState::FINISHING, GameState::PAUSE}) {
    Game g;
    g.game().StartGame(0);
    GameStateManager::GAME_STATE = state;
    g.game().GameOver(false, false);
    EXPECT_TRUE(g.Shown("Menu_End")) << static_cast<int>(state);
    EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU);
  }
}

TEST(GameStateManager, TutorialRunsOnTheFirstStartGameAfterInstallationOnly) {
  // The tutorial's first hint shows 2 s into a run it runs in.
  auto hintWithin3Seconds = [](LaunchedGame& g) {
    // 3 * 60 frames are three seconds at 60 frames a second, one more than the hint needs.
    return g.t.StepUntil([&] { return g.Shown("TutorialRight"); }, 3 * 60);
  };
  // Both launches use this one directory, so the cleared first-play flag carries over to the
  // second. The inner block closes the first launch before the next one opens the same data.
  GameDataDir dir("tutorial_once");
  {
    LaunchedGame first(dir);
    GameStateManager& game = *GameStateManager::instance;
    game.StartGame(0);
    EXPECT_TRUE(hintWithin3Seconds(first));
    // The first run is abandoned: the flag is already cleared.
    AbandonFromPause(game);
    EXPECT_EQ(PlayerPrefs::GetInt("PREF_IS_FIRST_PLAY", -1), 0);
    game.StartGame(0);      // restart
    first.t.StepFrames(2);  // the ended run's hint goes with it
    EXPECT_FALSE(hintWithin3Seconds(first));
  }
  LaunchedGame relaunched(dir);
  GameStateManager::instance->StartGame(0);
  EXPECT_FALSE(hintWithin3Seconds(relaunched));
}

// What the dead list panel shows, every label of it, hidden ones included.
std::vector<std::string> DeadListTexts(const GameSceneWorld& g) {
  // Each label becomes name=text, with a mark if it is switched off itself. A hidden panel does
  // not mark its labels, so lists taken while the panel is closed can be compared. Without a panel
  // the result is empty.
  std::vector<std::string> out;
  if (GameObject* panel = g.Find("Menu_Deadlist"))
    for (const Text* text : panel->GetComponentsInChildren<Text>(true))
      out.push_back(text->gameObject()->name + "=" + text->text +
                    (text->gameObject()->activeSelf() ? "" : " (hidden)"));
  return out;
}

// The reset after a win reads the advanced progress: the enemies are tuned and the dead list shows what a
// fresh launch on that progress would.
TEST(GameStateManager, TheResetAfterAnActsLastWinLeavesTheGameAsAFreshLaunchOnTheNextAct) {
  std::vector<std::string> freshList;
  float freshSpeed = 0;
  float freshFireDelay = 0;
  {
    // The reference launch lives in its own block, because the managers and CommonVariables are
    // shared through statics. Its values are copied out before the second Game overwrites them.
    Game fresh([] { PlayerPrefs::SetInt("LAST_LEVEL", 6); });
    freshList = DeadListTexts(fresh);
    freshSpeed = CommonVariables::EnemyMeleeMovementSpeed;
    freshFireDelay = CommonVariables::FireDelayAfterStop;
  }
  Game g([] { PlayerPrefs::SetInt("LAST_LEVEL", 5); });
  // Taken on act 0 so the test can also show that the list changed; two equal lists alone would
  // pass even if the panel never followed the progress.
  const std::vector<std::string> before = DeadListTexts(g);
  g.game().StartGame(5);
  g.game().GameOver(true, true);
  g.game().GameOverDirect();
  g.t.StepFrames(1);
  EXPECT_EQ(g.levels().GetLastLevel(), 6);
  EXPECT_EQ(CommonVariables::EnemyMeleeMovementSpeed, freshSpeed);
  EXPECT_EQ(CommonVariables::FireDelayAfterStop, freshFireDelay);
  EXPECT_EQ(DeadListTexts(g), freshList);
  EXPECT_NE(DeadListTexts(g), before) << "the next act's dead list";
}

TEST(GameStateManager, AMissingManagerIsNamedAndTheRestOfTheStepRuns) {
  ExpectLogError("GameMenuControl: no MenuTransition in the scene");
  Game g;
  // The game scene without its panel switcher: what a release build does with such a mistake (strict
  // builds would stop at it).
  SetMissingInstanceFatal(false);
  g.t->Destroy(MenuTransition::instance);
  g.t.StepFrames(1);
  // Confirms that the manager is really gone after the frame, since the rest of the test means
  // nothing while an instance can still be found.
  ASSERT_EQ(MenuTransition::instance, nullptr);
  g.game().StartGame(1);
  ExpectLogError("GameStateManager: no MenuTransition in the scene");
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::GAME);
  EXPECT_EQ(MainLevelManager::LastLevelNumb, 1);
  // Level 1 reads as 2 on the label. That it is filled at all shows that StartGame went on after
  // reporting the missing panel switcher.
  EXPECT_EQ(g.TextOf("Menu_Game", "txtFloor"), "LEVEL 2");
  g.points().AddScore(20);
  g.game().GameOverDirect();
  EXPECT_EQ(g.points().Score, 0) << "the reset still runs";
}

}  // namespace
