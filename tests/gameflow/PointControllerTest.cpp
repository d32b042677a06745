#include <gtest/gtest.h>

#include <climits>

#include "GameFlowScene.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

TEST(PointController, FirstActiveLoadsStoredGoldAndFillsEveryLabel) {
  auto store = std::shared_ptr<PreferencesStore>(PreferencesStore::InMemory());
  store->SetInt("PREF_GOLD", 42);
  store->SetInt("PREF_HIGHSCORE", 900);
  GameFlowScene g(store);

  EXPECT_EQ(PointController::instance, g.points);
  EXPECT_EQ(g.points->Gold, 42);
  EXPECT_EQ(g.points->Score, 0);
  EXPECT_EQ(g.points->HeadshotBonus, 0);
  EXPECT_EQ(g.hud->shownGold(), 42);
  EXPECT_EQ(g.hud->shownScore(), 0);
  EXPECT_EQ(g.mainMenu->shownGold(), 42);
  EXPECT_EQ(g.mainMenu->shownScore(), 900);  // the stored high score, not a run's score
  EXPECT_EQ(g.gunMarket->shownGold(), 42);
  EXPECT_EQ(g.outfitMarket->shownGold(), 42);
}

// One hit of a streak: the level updates the bonus first, then the hit's damage is scored.
struct Hit {
  bool headshot;
  int damage;
  int points;      // expected points of this hit
  int bonusShown;  // expected head bonus label afterwards (0 = hidden)
};

TEST(PointController, HeadshotStreakMultipliesAndABodyHitEndsIt) {
  GameFlowScene g;
  // clang-format off
  const std::vector<Hit> hits = {
      {.headshot = true, .damage = 10, .points = 10, .bonusShown = 0},   // first headshot x1, no bonus label yet
      {.headshot = true, .damage = 10, .points = 30, .bonusShown = 2},   // second in a row x3
      {.headshot = true, .damage = 10, .points = 40, .bonusShown = 3},   // x4
      {.headshot = true, .damage = 7, .points = 35, .bonusShown = 4},    // x5
      {.headshot = false, .damage = 10, .points = 10, .bonusShown = 0},  // body hit x1, streak over, label hidden
      {.headshot = true, .damage = 10, .points = 10, .bonusShown = 0},   // a new streak starts at x1
      {.headshot = true, .damage = 2, .points = 6, .bonusShown = 2},     // x3
  };
  // clang-format on
  int total = 0;
  for (size_t i = 0; i < hits.size(); ++i) {
    const Hit& h = hits[i];
    if (h.headshot)
      g.points->IncreaseHeadshotBonus();
    else
      g.points->ResetHeadshotBonus();
    g.points->AddScore(h.damage);
    total += h.points;
    EXPECT_EQ(g.hud->lastGotScore(), h.points) << "hit " << i;
    EXPECT_EQ(g.points->Score, total) << "hit " << i;
    EXPECT_EQ(g.hud->shownScore(), total) << "hit " << i;
    EXPECT_EQ(g.hud->headBonusShown() ? g.hud->shownHeadBonus() : 0, h.bonusShown) << "hit " << i;
  }
  EXPECT_EQ(g.hud->gotScoreCount(), static_cast<int>(hits.size()));
}

TEST(PointController, MultiplierHasNoUpperLimit) {
  GameFlowScene g;
  for (int i = 0; i < 50; ++i) g.points->IncreaseHeadshotBonus();
  EXPECT_EQ(g.points->ScoreMultiplier(), 51);
  g.points->AddScore(2);
  EXPECT_EQ(g.points->Score, 102);
}

TEST(PointController, NewStageClearsTheStreakWithoutTouchingAnyLabel) {
  GameFlowScene g;
  g.points->IncreaseHeadshotBonus();
  g.points->IncreaseHeadshotBonus();
  g.points->IncreaseHeadshotBonus();
  const int labelCalls = g.hud->labelCallCount();

  g.points->ResetForNewStage();

  EXPECT_EQ(g.points->HeadshotBonus, 0);
  EXPECT_EQ(g.hud->labelCallCount(), labelCalls);
  EXPECT_TRUE(g.hud->headBonusShown());  // the HUD is not told
  g.points->IncreaseHeadshotBonus();
  g.points->AddScore(10);
  EXPECT_EQ(g.hud->lastGotScore(), 10);  // the streak did not carry over
}

TEST(PointController, CoinsStayInMemoryUntilTheGoldIsSet) {
  GameFlowScene g;
  PlayerPrefs::SetInt("PREF_GOLD", 5);
  g.points->Reset();
  const int mainMenuGoldCalls = g.mainMenu->goldTextCount();

  g.points->AddGold(1);
  g.points->AddGold(1);
  EXPECT_EQ(g.points->Gold, 7);
  EXPECT_EQ(g.hud->shownGold(), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_GOLD", -1), 5);
  EXPECT_EQ(g.mainMenu->goldTextCount(), mainMenuGoldCalls);

  // A purchase during the run stores the run's coins too: every stored change passes Gold.
  g.points->SetGold(g.points->Gold - 4);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_GOLD", -1), 3);
  EXPECT_EQ(g.points->GetGold(), 3);
  for (int shown :
       {g.hud->shownGold(), g.mainMenu->shownGold(), g.gunMarket->shownGold(), g.outfitMarket->shownGold()})
    EXPECT_EQ(shown, 3);
}

struct GameEndCase {
  const char* name;
  int storedHighScore;
  int runScore;
  bool record;
  bool newHighScore;
  int storedHighScoreAfter;
};

class PointControllerGameEnd : public ::testing::TestWithParam<GameEndCase> {};

TEST_P(PointControllerGameEnd, StoresGoldAndOnlyAStrictlyHigherScore) {
  const GameEndCase& c = GetParam();
  GameFlowScene g;
  PlayerPrefs::SetInt("PREF_HIGHSCORE", c.storedHighScore);
  g.points->SetGold(20);
  g.points->AddGold(4);
  if (c.runScore > 0) g.points->AddScore(c.runScore);

  EXPECT_EQ(g.points->GameEnd(c.record), c.newHighScore);

  EXPECT_EQ(PlayerPrefs::GetInt("PREF_HIGHSCORE", -1), c.storedHighScoreAfter);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_GOLD", -1), c.record ? 24 : 20);
  EXPECT_EQ(g.points->Gold, c.record ? 24 : 20);
  EXPECT_EQ(g.points->Score, 0);
  EXPECT_EQ(g.points->HeadshotBonus, 0);
  EXPECT_EQ(g.hud->shownScore(), 0);
  EXPECT_EQ(g.mainMenu->shownScore(), c.storedHighScoreAfter);
  // Without a record the main menu keeps the gold it was last given: only SetGold refreshes it.
  EXPECT_EQ(g.mainMenu->shownGold(), c.record ? 24 : 20);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointControllerGameEnd,
                         ::testing::Values(GameEndCase{"Higher", 100, 101, true, true, 101},
                                           GameEndCase{"Equal", 100, 100, true, false, 100},
                                           GameEndCase{"Lower", 100, 99, true, false, 100},
                                           GameEndCase{"ZeroScoreStillStoresGold", 0, 0, true, false, 0},
                                           GameEndCase{"FirstScoreOnFreshStore", 0, 1, true, true, 1},
                                           GameEndCase{"NotRecorded", 0, 500, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointController, ScoreAndGoldStopAtTheLargestIntInsteadOfTurningNegative) {
  GameFlowScene g;
  g.points->IncreaseHeadshotBonus();
  g.points->IncreaseHeadshotBonus();  // x3
  g.points->AddScore(INT_MAX / 2);
  EXPECT_EQ(g.hud->lastGotScore(), INT_MAX);
  g.points->AddScore(1);
  EXPECT_EQ(g.points->Score, INT_MAX);

  g.points->SetGold(INT_MAX - 1);
  g.points->AddGold(1);
  g.points->AddGold(1);
  EXPECT_EQ(g.points->Gold, INT_MAX);
}

TEST(PointController, MissingMarketsAreReportedAndTheOtherLabelsStillSet) {
  GameFlowScene g(nullptr, {.withMenuTransition = true, .withMarkets = false});
  g.points->SetGold(9);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_GOLD", -1), 9);
  EXPECT_EQ(g.mainMenu->shownGold(), 9);
  EXPECT_TRUE(Log::Contains("PointController: no gun market in the scene"));
  EXPECT_TRUE(Log::Contains("PointController: no outfit market in the scene"));
}

}  // namespace
