/*
 * Plays the leaderboard, sign-in, sign-out and rating flows in a launched game and judges them by
 * log lines, stored preferences, dialog texts and what is on screen. The service's answers are
 * looked for after a frame step, so the steps between a press and its checks matter. AUTO_LOG_IN
 * carries the player's choice between launches on the same data directory: 1 after signing in, 0
 * after signing out, and the default -1 in the checks stands for nothing stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameflow/PointController.h"
#include "platform/core/Log.h"
#include "platform/services/GamesService.h"
#include "platform/services/ModalDialog.h"
#include "platform/services/StoreReview.h"
#include "scenes/MenuPanels.h"
#include "scenes/SettingsPanel.h"
#include "services/LeaderboardsManager.h"
#include "services/NativeDialogs.h"
#include "support/LaunchedGame.h"

namespace {

// Needs a running LaunchedGame, as the manager is used unchecked. It is looked up on each call and
// so follows the current launch.
GamesService& Service() {
  return *LeaderboardsManager::instance->service();
}

// Reads the text whether or not the dialog is open; a test that cares about that asks isShown()
// itself.
std::string DialogMessage() {
  return NativeDialogs::instance->dialog()->message();
}

TEST(GamesService, TheFirstLeaderboardPressSignsInForGoodShowingItAndTheNextOpensTheBoard) {
  GameDataDir dir("games_first");
  LaunchedGame g(dir);
  EXPECT_FALSE(Log::Contains("Player is signed"));  // not asked for before: no sign-in at start
  EXPECT_FALSE(g.Shown("SignInStatus"));
  ASSERT_TRUE(g.ui().Click(MenuPanels::kLeaderboard));
  // The choice is stored by the press itself, one frame before the sign-in is answered.
  EXPECT_EQ(PlayerPrefs::GetInt("AUTO_LOG_IN", -1), 1);
  // The press shows that it signs in, then that it has, for a moment.
  EXPECT_TRUE(g.Shown("SignInStatus"));
  EXPECT_EQ(g.TextOf("txtSignInStatus"), LeaderboardsManager::kSigningIn);
  g.t.StepFrames(1);
  EXPECT_TRUE(Log::Contains("Player is signed"));
  EXPECT_FALSE(Service().isViewShown());
  EXPECT_EQ(g.TextOf("txtSignInStatus"), LeaderboardsManager::kSignedIn);
  // The two steps enclose the moment the status disappears: 0.1 s before its time it is still
  // there, 0.1 s after it is gone.
  g.t.StepSeconds(LeaderboardsManager::kStatusSeconds - 0.1f);
  EXPECT_TRUE(g.Shown("SignInStatus"));
  g.t.StepSeconds(0.2f);
  EXPECT_FALSE(g.Shown("SignInStatus"));

  // Signed in, but no run played yet: the view opens with no result on it.
  ASSERT_TRUE(g.ui().Click(MenuPanels::kLeaderboard));
  // This is a different line from "Player is signed" and shows that the second press found the
  // player signed in.
  EXPECT_TRUE(Log::Contains("Player is currently signed"));
  EXPECT_TRUE(Service().isViewShown());
  // Gives a score submission the frame it would need to be logged, so that its absence below means
  // something.
  g.t.StepFrames(1);
  EXPECT_FALSE(Log::Contains("Score submitted successfully"));
  EXPECT_TRUE(Service().ShownRows().empty());
  g.Tap("Escape");
  EXPECT_FALSE(Service().isViewShown());
  g.t.StepFrames(1);
  EXPECT_TRUE(Log::Contains("User closed Leaderboards native view"));
}

TEST(GamesService, AStoredHighScoreGoesOnTheBoardMarkedAsTheNewest) {
  GameDataDir dir("games_score");
  // The preferences are set before the game starts, so it finds the score as if from an earlier
  // session.
  LaunchedGame g(dir, [] { PlayerPrefs::SetInt("PREF_HIGHSCORE", 120); });
  // The first press only signs in; the second submits the score and opens the board.
  ASSERT_TRUE(g.ui().Click(MenuPanels::kLeaderboard));
  g.t.StepFrames(1);
  ASSERT_TRUE(g.ui().Click(MenuPanels::kLeaderboard));
  g.t.StepFrames(1);
  EXPECT_TRUE(Log::Contains("Score submitted successfully"));
  const std::vector<std::string> rows = Service().ShownRows();
  ASSERT_EQ(rows.size(), 1u);
  // "1 120 LEVEL 1 " has 14 characters (place, score, level), and the next 3 are the start of
  // today's date text, which makes 17.
  EXPECT_EQ(rows[0].substr(0, 17), "1 120 LEVEL 1 " + LocalClock::ToText(LocalClock::Now()).substr(0, 3));
  EXPECT_NE(rows[0].find(" NEW"), std::string::npos);
}

TEST(GamesService, ThePlayerInTheEndlessLevelIsOnTheBoardAsEndlessNotAsALevelNumber) {
  GameDataDir dir("games_endless");
  LaunchedGame g(dir, [] {
    PlayerPrefs::SetInt("LAST_LEVEL", 36);  // every story level won
    PlayerPrefs::SetInt("PREF_HIGHSCORE", 900);
  });
  ASSERT_TRUE(g.ui().Click(MenuPanels::kLeaderboard));
  g.t.StepFrames(1);
  ASSERT_TRUE(g.ui().Click(MenuPanels::kLeaderboard));
  g.t.StepFrames(1);
  const std::vector<std::string> rows = Service().ShownRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].substr(0, 19), "1 900 LEVEL ENDLESS") << rows[0];
}

// Starts the game thirteen times on one directory with a new high score each time. There are
// twelve different scores, as 300 comes twice, so 35 and 20 drop off a board of ten.
TEST(GamesService, TheBoardKeepsTheTenBestScoresAcrossRestartsWithTheNewestMarked) {
  GameDataDir dir("games_board");
  const std::vector<int> scores = {120, 40, 300, 90, 500, 60, 70, 80, 950, 20, 35, 610, 300};
  for (size_t i = 0; i < scores.size(); ++i) {
    LaunchedGame g(dir, [&] {
      PlayerPrefs::SetInt("PREF_HIGHSCORE", scores[i]);
      // The board shows the stored level plus one: the 610 is at index 11 and appears as LEVEL 12.
      PlayerPrefs::SetInt("LAST_LEVEL", int(i));
    });
    if (i == 0) {
      ASSERT_TRUE(g.ui().Click(MenuPanels::kLeaderboard));  // asks for sign-in from now on
      g.t.StepFrames(1);
    }
    g.t.StepFrames(1);  // signed in by itself
    ASSERT_TRUE(g.ui().Click(MenuPanels::kLeaderboard));
    g.t.StepFrames(1);
    // Earlier launches only hand in their score; the board is examined in the last one.
    if (i + 1 < scores.size()) continue;
    const std::vector<std::string> rows = Service().ShownRows();
    ASSERT_EQ(rows.size(), 10u);
    std::vector<std::string> best;
    // Cutting at " LEVEL" leaves place and score, for example "1 950".
    for (const std::string& row : rows) best.push_back(row.substr(0, row.find(" LEVEL")));
    EXPECT_EQ(best, (std::vector<std::string>{"1 950", "2 610", "3 500", "4 300", "5 120", "6 90", "7 80",
                                              "8 70", "9 60", "10 40"}));
    // The last 300 was on the board already: the newest entry is the 610 of level 12.
    EXPECT_NE(rows[1].find("LEVEL 12"), std::string::npos) << rows[1];
    EXPECT_NE(rows[1].find(" NEW"), std::string::npos);
    int marked = 0;
    // The comparison yields 0 or 1, so the sum is the number of rows marked as new.
    for (const std::string& row : rows) marked += row.find(" NEW") != std::string::npos;
    EXPECT_EQ(marked, 1);
  }
}

TEST(GamesService, SignOutTellsThePlayerAndTheNextStartNoLongerSignsIn) {
  GameDataDir dir("games_signout");
  {
    // The block ends this launch before the next one opens the same directory.
    LaunchedGame g(dir);
    ASSERT_TRUE(g.ui().Click(MenuPanels::kSettings));
    ASSERT_TRUE(g.ui().Click(SettingsPanel::kSignOut));
    EXPECT_EQ(DialogMessage(), "You are not signed in to the local games service");
    // Signing out without being signed in stores nothing, so the preference is still missing and
    // not 0.
    EXPECT_EQ(PlayerPrefs::GetInt("AUTO_LOG_IN", -1), -1);
    g.Tap("Return");  // closes the dialog
  }
  {
    LaunchedGame g(dir, [] { PlayerPrefs::SetInt("AUTO_LOG_IN", 1); });
    g.t.StepFrames(1);
    EXPECT_TRUE(Log::Contains("Player is signed"));
    ASSERT_TRUE(g.ui().Click(MenuPanels::kSettings));
    ASSERT_TRUE(g.ui().Click(SettingsPanel::kSignOut));
    g.t.StepFrames(1);
    EXPECT_TRUE(Log::Contains("Player is just out"));
    EXPECT_EQ(DialogMessage(), "You have signed out of the local games service");
    EXPECT_EQ(PlayerPrefs::GetInt("AUTO_LOG_IN", -1), 0);
  }
  // No preferences are set here: this launch must find the 0 stored by the sign-out above.
  LaunchedGame g(dir);
  g.t.StepFrames(2);
  // The previous launch logged this very line, so the check relies on the log starting afresh with
  // a launch.
  EXPECT_FALSE(Log::Contains("Player is signed"));
  EXPECT_EQ(Service().SignInState(), GamesService::eSignInState::SignedOut);
}

TEST(GamesService, AFailingServiceOnlyLogsAndLeavesTheStoredChoiceAlone) {
  GameDataDir dir("games_fail");
  LaunchedGame g(dir, [] {
    PlayerPrefs::SetInt("AUTO_LOG_IN", 1);
    PlayerPrefs::SetInt("PREF_HIGHSCORE", 40);
  });
  // Switched only after the launch, so the sign-in made at the start succeeds and the player
  // counts as signed in for the presses below.
  Service().SetBehaviour(GamesService::Behaviour::Fail);
  LeaderboardsManager::instance->InitializeAndSignIn();
  g.t.StepFrames(1);
  // The start's own sign-in (before the switch) went through; the one after failed.
  EXPECT_EQ(Log::Count("Sing in failed: Sign-in failed: the local games service is switched to fail "
                       "(--games-service fail)"),
            1);
  EXPECT_EQ(PlayerPrefs::GetInt("AUTO_LOG_IN", -1), 1);
  // As the player is signed in, this press both submits the score and opens the view, and each
  // failure gets its own log line.
  ASSERT_TRUE(g.ui().Click(MenuPanels::kLeaderboard));
  g.t.StepFrames(1);
  EXPECT_TRUE(
      Log::Contains("Failed to submit score: Score submission failed: the local games service is switched "
                    "to fail (--games-service fail)"));
  EXPECT_TRUE(
      Log::Contains("Failed to start Leaderboards native view: Opening the leaderboard failed: the local "
                    "games service is switched to fail (--games-service fail)"));
  EXPECT_FALSE(Service().isViewShown());
  EXPECT_FALSE(NativeDialogs::instance->dialog()->isShown());
  ASSERT_TRUE(g.ui().Click(MenuPanels::kSettings));
  ASSERT_TRUE(g.ui().Click(SettingsPanel::kSignOut));
  g.t.StepFrames(1);
  EXPECT_TRUE(
      Log::Contains("Sing out failed: Sign-out failed: the local games service is switched to fail "
                    "(--games-service fail)"));
  // A successful sign-out would have stored 0.
  EXPECT_EQ(PlayerPrefs::GetInt("AUTO_LOG_IN", -1), 1);
}

TEST(GamesService, RatingShowsTheThankYouCardUntilItIsClosed) {
  GameDataDir dir("games_rate");
  LaunchedGame g(dir);
  ASSERT_TRUE(g.ui().Click(MenuPanels::kSettings));
  ASSERT_TRUE(g.ui().Click(SettingsPanel::kRate));
  StoreReview& review = *NativeDialogs::instance->review();
  EXPECT_TRUE(review.isShown());
  EXPECT_EQ(review.requests(), 1);
  g.Tap("Escape");
  // Escape closes the card alone; the settings panel beneath it stays open.
  EXPECT_FALSE(review.isShown());
  EXPECT_TRUE(g.Shown(SettingsPanel::kPanel));
}

}  // namespace
