#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gameflow/PointController.h"
#include "menus/MarketMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "scenes/HudPanel.h"
#include "support/GameSceneWorld.h"
#include "support/LogExpectations.h"

namespace {

std::string Plus(int points) {
  std::string text = std::to_string(points);
  text.insert(text.begin(), '+');
  return text;
}

// The game scene as the game wires it, after its first frame (every label filled once), with the gold
// and the high score stored before it.
struct Game : GameSceneWorld {
  explicit Game(int storedGold = 0, int storedHighScore = 0) {
    PlayerPrefs::SetInt("PREF_GOLD", storedGold);
    PlayerPrefs::SetInt("PREF_HIGHSCORE", storedHighScore);
    t.StepFrames(1);
  }
  PointController& points() { return *PointController::instance; }
  // A run started from the main panel: the in-game panel, where the floating score texts go, is shown.
  void Play() {
    ASSERT_TRUE(Click("btnPlay"));
    ASSERT_TRUE(Shown(HudPanel::kPanel));
  }

  std::string HudScore() const { return TextOf(HudPanel::kPanel, "txtScore"); }
  std::string HudGold() const { return TextOf(HudPanel::kPanel, "txtGold"); }
  std::string MainScore() const { return TextOf("Menu_Main", "txtScore"); }
  std::string MainGold() const { return TextOf("Menu_Main", "txtGold"); }
  std::string GunMarketGold() const { return TextOf("Menu_Market", "txtGold"); }
  std::string OutfitMarketGold() const { return TextOf("Menu_Outfit", "txtGold"); }

  // The floating score texts on the in-game panel, oldest first.
  std::vector<std::string> GotScores() const {
    std::vector<std::string> out;
    if (GameObject* panel = Find(HudPanel::kPanel))
      for (const auto& child : panel->children())
        if (child->name == "GotScore (Clone)")
          if (const Text* text = child->GetComponent<Text>()) out.push_back(text->text);
    return out;
  }
  // Every label of the in-game panel and the main panel with its text and whether it is shown.
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (const char* panel : {HudPanel::kPanel, "Menu_Main"})
      if (GameObject* p = Find(panel))
        for (const Text* text : p->GetComponentsInChildren<Text>(true))
          out.push_back(text->gameObject()->name + "=" + text->text +
                        (text->gameObject()->activeInHierarchy() ? "" : " (hidden)"));
    return out;
  }
};

TEST(PointController, FirstActiveLoadsStoredGoldAndFillsEveryLabel) {
  Game g(42, 900);
  EXPECT_EQ(g.points().Gold, 42);
  EXPECT_EQ(g.points().Score, 0);
  EXPECT_EQ(g.points().HeadshotBonus, 0);
  EXPECT_EQ(g.HudGold(), "42");
  EXPECT_EQ(g.HudScore(), "0");
  EXPECT_EQ(g.MainGold(), "42");
  EXPECT_EQ(g.MainScore(), "SCORE:900");  // the stored high score, not a run's score
  EXPECT_EQ(g.GunMarketGold(), "42");
  EXPECT_EQ(g.OutfitMarketGold(), "42");
}

// One hit of a streak: the level updates the bonus first, then the hit's damage is scored.
struct Hit {
  bool headshot;
  int damage;
  int points;  // expected points of this hit
  int streak;  // expected headshot bonus afterwards
};

TEST(PointController, HeadshotStreakMultipliesAndABodyHitEndsIt) {
  Game g;
  g.Play();
  // clang-format off
  const std::vector<Hit> hits = {
      {.headshot = true, .damage = 10, .points = 10, .streak = 1},   // first headshot x1
      {.headshot = true, .damage = 10, .points = 30, .streak = 2},   // second in a row x3
      {.headshot = true, .damage = 10, .points = 40, .streak = 3},   // x4
      {.headshot = true, .damage = 7, .points = 35, .streak = 4},    // x5
      {.headshot = false, .damage = 10, .points = 10, .streak = 0},  // body hit x1, streak over
      {.headshot = true, .damage = 10, .points = 10, .streak = 1},   // a new streak starts at x1
      {.headshot = true, .damage = 2, .points = 6, .streak = 2},     // x3
  };
  // clang-format on
  int total = 0;
  for (size_t i = 0; i < hits.size(); ++i) {
    const Hit& h = hits[i];
    if (h.headshot)
      g.points().IncreaseHeadshotBonus();
    else
      g.points().ResetHeadshotBonus();
    g.points().AddScore(h.damage);
    total += h.points;
    ASSERT_EQ(g.GotScores().size(), i + 1) << "hit " << i;
    EXPECT_EQ(g.GotScores().back(), Plus(h.points)) << "hit " << i;
    EXPECT_EQ(g.points().Score, total) << "hit " << i;
    EXPECT_EQ(g.HudScore(), std::to_string(total)) << "hit " << i;
    EXPECT_EQ(g.points().HeadshotBonus, h.streak) << "hit " << i;
    // The panel holds a bonus label but shows nothing of the streak.
    EXPECT_FALSE(g.Shown("txtHeadBonus")) << "hit " << i;
  }
}

TEST(PointController, MultiplierHasNoUpperLimit) {
  Game g;
  for (int i = 0; i < 50; ++i) g.points().IncreaseHeadshotBonus();
  EXPECT_EQ(g.points().ScoreMultiplier(), 51);
  g.points().AddScore(2);
  EXPECT_EQ(g.points().Score, 102);
}

TEST(PointController, NewStageClearsTheStreakWithoutTouchingAnyLabel) {
  Game g;
  g.Play();
  g.points().IncreaseHeadshotBonus();
  g.points().IncreaseHeadshotBonus();
  g.points().IncreaseHeadshotBonus();
  const std::vector<std::string> labels = g.Labels();
  const size_t floatingTexts = g.GotScores().size();

  g.points().ResetForNewStage();

  EXPECT_EQ(g.points().HeadshotBonus, 0);
  EXPECT_EQ(g.Labels(), labels);
  EXPECT_EQ(g.GotScores().size(), floatingTexts);
  g.points().IncreaseHeadshotBonus();
  g.points().AddScore(10);
  EXPECT_EQ(g.GotScores().back(), "+10");  // the streak did not carry over
}

TEST(PointController, CoinsStayInMemoryUntilTheGoldIsSet) {
  Game g(5);
  const std::string mainGold = g.MainGold();

  g.points().AddGold(1);
  g.points().AddGold(1);
  EXPECT_EQ(g.points().Gold, 7);
  EXPECT_EQ(g.HudGold(), "7");
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_GOLD", -1), 5);
  EXPECT_EQ(g.MainGold(), mainGold);

  // A purchase during the run stores the run's coins too: every stored change passes Gold.
  g.points().SetGold(g.points().Gold - 4);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_GOLD", -1), 3);
  EXPECT_EQ(g.points().GetGold(), 3);
  for (const std::string& shown : {g.HudGold(), g.MainGold(), g.GunMarketGold(), g.OutfitMarketGold()})
    EXPECT_EQ(shown, "3");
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
  Game g(0, c.storedHighScore);
  g.points().SetGold(20);
  g.points().AddGold(4);
  if (c.runScore > 0) g.points().AddScore(c.runScore);

  EXPECT_EQ(g.points().GameEnd(c.record), c.newHighScore);

  EXPECT_EQ(PlayerPrefs::GetInt("PREF_HIGHSCORE", -1), c.storedHighScoreAfter);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_GOLD", -1), c.record ? 24 : 20);
  EXPECT_EQ(g.points().Gold, c.record ? 24 : 20);
  EXPECT_EQ(g.points().Score, 0);
  EXPECT_EQ(g.points().HeadshotBonus, 0);
  EXPECT_EQ(g.HudScore(), "0");
  EXPECT_EQ(g.MainScore(), "SCORE:" + std::to_string(c.storedHighScoreAfter));
  // Without a record the main menu keeps the gold it was last given: only SetGold refreshes it.
  EXPECT_EQ(g.MainGold(), c.record ? "24" : "20");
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
  Game g;
  g.Play();
  g.points().IncreaseHeadshotBonus();
  g.points().IncreaseHeadshotBonus();  // x3
  g.points().AddScore(INT_MAX / 2);
  EXPECT_EQ(g.GotScores().back(), Plus(INT_MAX));
  g.points().AddScore(1);
  EXPECT_EQ(g.points().Score, INT_MAX);

  g.points().SetGold(INT_MAX - 1);
  g.points().AddGold(1);
  g.points().AddGold(1);
  EXPECT_EQ(g.points().Gold, INT_MAX);

  // A reward on a full purse stores the largest int, never a wrapped negative total.
  g.points().SetGold(INT_MAX - 10);
  g.points().AddRewardGold(200);
  EXPECT_EQ(g.points().Gold, INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_GOLD", 0), INT_MAX);
}

TEST(PointController, MissingMarketsAreReportedAndTheOtherLabelsStillSet) {
  Game g;
  for (MarketMenu* market : {MarketMenu::GunMarket(), MarketMenu::OutfitMarket()})
    g.t->DestroyImmediate(market->gameObject());
  g.points().SetGold(9);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_GOLD", -1), 9);
  EXPECT_EQ(g.MainGold(), "9");
  EXPECT_EQ(g.HudGold(), "9");
  ExpectLogError("PointController: no gun market in the scene");
  ExpectLogError("PointController: no outfit market in the scene");
}

}  // namespace
