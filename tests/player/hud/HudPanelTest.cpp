/*
 * Drives the in-game HUD inside a whole game UI and checks what a player would see: labels, the
 * row of stage pips, the boss banner and health bar, full-screen flashes and floating score texts.
 * Two fixtures share one GameUi. The base one stays between runs, so a test can build its own pip
 * row, and the derived one starts a run first. Tests call the HUD directly and then step frames,
 * because the banner, the bar's drain and the fades advance with scene time, so the stepped
 * durations are part of what is being checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "player/GameBossComes.h"
#include "player/GotScore.h"
#include "player/LevelStatus.h"
#include "support/GameUi.h"
#include "support/LogExpectations.h"

namespace {

// The HUD between runs: no level has made its pips yet.
class HudBetweenRuns : public ::testing::Test {
 protected:
  // Local x within the row's parent, in ActivePages order, so the expected lists read from left to
  // right.
  std::vector<float> PipXs() const {
    std::vector<float> xs;
    for (const auto& pip : w.hud->ActivePages) xs.push_back(pip->transform().localPosition.x);
    return xs;
  }
  std::vector<bool> Lit() const {
    std::vector<bool> lit;
    for (const auto& pip : w.hud->ActivePages) lit.push_back(pip->isLit());
    return lit;
  }
  Image* bar() const { return w.hud->imgBossHealthBar.get(); }

  GameUi w;
};

// The HUD of a run, the player standing on the first floor.
class Hud : public HudBetweenRuns {
 protected:
  // The ASSERT keeps the test body from running when the run does not start.
  void SetUp() override { ASSERT_TRUE(w.StartRun(4, true)); }
};

TEST_F(Hud, LabelsShowFloorScoreAndGold) {
  w.hud->SetLevelText(5);
  EXPECT_EQ(w.TextOf("txtFloor"), "LEVEL 5");
  w.hud->SetLevelInfinite();
  EXPECT_EQ(w.TextOf("txtFloor"), "");
  w.hud->SetScoreText(1520);
  w.hud->SetGoldText(37);
  EXPECT_EQ(w.hud->txtScore->text, "1520");
  EXPECT_EQ(w.hud->txtGold->text, "37");
  // The run flow's own path: a level start names the floor from its 1-based number.
  w.game->GameOverDirect();
  // StartGame takes a 0-based level, so 11 reads as LEVEL 12, while SetLevelText prints the number
  // it is given.
  w.game->StartGame(11);
  EXPECT_EQ(w.TextOf("txtFloor"), "LEVEL 12");
}

TEST_F(Hud, HeadshotBonusCallsChangeNothingOnScreen) {
  w.hud->SetStateHeadshotBonus(true);
  w.hud->SetHeadBonusVal(3);
  EXPECT_FALSE(w.Shown("txtHeadBonus"));
}

// The expected x of each pip for a row of count pips. Neighbours stand 75 apart around 0, so pip k
// is at (k - (count - 1) / 2) * 75; with 4 pips the first is at -1.5 * 75 = -112.5.
struct PipCase {
  int count;
  std::vector<float> xs;
};

class HudPips : public HudBetweenRuns, public ::testing::WithParamInterface<PipCase> {};

TEST_P(HudPips, RowIsCentredWithTheBossPipLastAndOnlyTheFirstLit) {
  const PipCase& c = GetParam();
  w.hud->CreateStageStatuses(c.count);
  EXPECT_EQ(PipXs(), c.xs);
  // Sizes must match before the loop indexes ActivePages by the expected list. A count of 0 gives
  // two empty lists and the loop does nothing.
  ASSERT_EQ(w.hud->ActivePages.size(), c.xs.size());
  for (size_t k = 0; k < c.xs.size(); ++k) {
    const bool isBoss = k + 1 == c.xs.size();
    EXPECT_EQ(w.hud->ActivePages[k]->gameObject()->name,
              isBoss ? "StatusBossPip (Clone)" : "StatusPip (Clone)");
    // In a row of one, the only pip is both first and last. It counts as the boss pip and starts
    // unlit, which is why k == 0 alone is not enough.
    EXPECT_EQ(w.hud->ActivePages[k]->isLit(), k == 0 && !isBoss) << "pip " << k;
    EXPECT_EQ(w.hud->ActivePages[k]->gameObject()->parent(), w.hud->StatusParent.get());
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, HudPips,
                         ::testing::Values(PipCase{4, {-112.5f, -37.5f, 37.5f, 112.5f}},
                                           PipCase{3, {-75, 0, 75}}, PipCase{1, {0}},
                                           PipCase{2, {-37.5f, 37.5f}}, PipCase{0, {}}));

TEST_F(HudBetweenRuns, StageStatusLightsThePipsUpToItsCountAndTheBossPipLast) {
  w.hud->CreateStageStatuses(4);
  // The status is a 0-based floor index and lights pips 0 up to and including it. Of four pips, 2
  // lights three, and 3 reaches the last index and lights the boss pip too.
  w.hud->SetStageStatus(2);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, false}));
  w.hud->SetStageStatus(3);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(Hud, ResetDestroysThePipsAndHidesTheBossParts) {
  w.hud->CreateStageStatuses(3);
  // A Ref reads false once its object is gone, so it can still be asked after the reset, where a
  // plain pointer would dangle.
  Ref<LevelStatus> first = w.hud->ActivePages.front();
  w.hud->StartBossComingUI("Alpha");
  w.hud->ActivateBossStatuses();
  // Starts a drain, so the reset has a running fill and a non-zero amount to clear.
  w.hud->SetBossHealthStatus(0.5f);
  w.hud->Reset();
  w.t.StepFrames(1);
  EXPECT_FALSE(first) << "pip objects are destroyed";
  EXPECT_TRUE(w.hud->ActivePages.empty());
  EXPECT_TRUE(w.Shown("objTopFloor"));
  EXPECT_FALSE(w.Shown("objTopBossStatus"));
  EXPECT_FALSE(w.Shown(HudPanel::kBossBanner));
  EXPECT_FALSE(w.hud->isFilling);
  EXPECT_EQ(w.hud->fillAmount, 0);
  EXPECT_EQ(bar()->fillAmount(), 0);
  EXPECT_TRUE(w.hud->isDeadEffectEnabled);
}

TEST_F(Hud, BannerFliesInTwoLegsFromTheBossPipThenShowsAFullBossBar) {
  w.hud->CreateStageStatuses(4);
  // Taken before the banner starts, as the point its flight must begin from.
  const Vector3 bossPip = w.hud->ActivePages.back()->transform().position();
  GameBossComes* banner = w.hud->BossComes.get();
  const Vector3 first = banner->FirstTarget->transform().position();
  const Vector3 second = banner->SecondTarget->transform().position();

  w.hud->StartBossComingUI("Alpha");
  EXPECT_FALSE(w.Shown("objTopFloor"));
  EXPECT_TRUE(banner->gameObject()->activeInHierarchy());
  EXPECT_EQ(w.TextOf("txtBossName"), "Alpha");
  // No frame has been stepped since the call, so the call itself places the banner at the pip and
  // takes the first step of the flight.
  EXPECT_LT(Vector2::Distance(banner->transform().position().xy(), bossPip.xy()), 20.0f)
      << "one frame of flight from the boss pip";

  // Each frame blends from where the banner is, so it comes within 0.1 of the target before the
  // leg's half second is up.
  ASSERT_TRUE(w.t.StepUntil(
      [&] {
        return Vector2::Distance(banner->transform().position().xy(), first.xy()) <=
               GameBossComes::kCloseness;
      },
      30));
  EXPECT_NEAR(banner->transform().localScale.x, GameBossComes::kFirstScale, 0.01f);
  // The resting place is read one frame after the banner came close, so a last step of the leg is
  // not mistaken for movement during the pause.
  w.t.StepFrames(1);
  const Vector2 afterFirstLeg = banner->transform().position().xy();
  w.t.StepSeconds(0.45f);  // the pause
  // Exact equality, since the banner must not move at all while it pauses.
  EXPECT_EQ(banner->transform().position().xy(), afterFirstLeg);
  EXPECT_FALSE(w.Shown("objTopBossStatus"));
  ASSERT_TRUE(w.t.StepUntil([&] { return w.Shown("objTopBossStatus"); }, 70));
  EXPECT_LE(Vector2::Distance(banner->transform().position().xy(), second.xy()), GameBossComes::kCloseness);
  EXPECT_NEAR(banner->transform().localScale.x, GameBossComes::kSecondScale, 0.05f);
  EXPECT_EQ(bar()->fillAmount(), 1);
  // The bound is on Time::time itself and not on a difference, so time already passed before the
  // banner started counts against it.
  EXPECT_LE(Time::time, 2.1) << "switch-on to the health bar takes at most about two seconds";
  w.t.StepSeconds(1);
  EXPECT_TRUE(banner->gameObject()->activeInHierarchy()) << "the banner stays until the next reset";
}

TEST_F(Hud, BannerStartingAtTheFirstTargetSkipsTheFirstLegAndItsGrowth) {
  w.hud->CreateStageStatuses(2);
  GameBossComes* banner = w.hud->BossComes.get();
  // The boss pip sits right on the first target.
  w.hud->ActivePages.back()->transform().SetPosition(banner->FirstTarget->transform().position() +
                                                     Vector3(0.05f, 0, 0));
  // The pip is 0.05 from the target, inside the 0.1 closeness, so the first leg is over before it
  // moves or scales anything.
  const float scaleBefore = banner->transform().localScale.x;
  w.hud->StartBossComingUI("Bravo");
  // Lands inside the pause, before the second leg begins to change the scale.
  w.t.StepSeconds(0.45f);
  EXPECT_FLOAT_EQ(banner->transform().localScale.x, scaleBefore);
  ASSERT_TRUE(w.t.StepUntil([&] { return w.Shown("objTopBossStatus"); }, 90));
  // Half a second less than the full flight's 2.1, the length of the skipped leg.
  EXPECT_LE(Time::time, 1.6);
}

TEST_F(Hud, ALaterArrivalStartsFromTheScaleTheLastOneEndedWith) {
  w.hud->CreateStageStatuses(3);
  w.hud->StartBossComingUI("Alpha");
  ASSERT_TRUE(w.t.StepUntil([&] { return w.Shown("objTopBossStatus"); }, 200));
  // Kept to compare with the scale found after a new run has started.
  const float ended = w.hud->BossComes->transform().localScale.x;
  EXPECT_NEAR(ended, GameBossComes::kSecondScale, 0.05f);
  w.game->GameOverDirect();
  w.StartRun(4);
  w.hud->CreateStageStatuses(3);
  // Leaving the run shows the in-game panel before the reset hides the banner, which gives the banner
  // one step of a new flight; nothing puts its scale back.
  const float before = w.hud->BossComes->transform().localScale.x;
  EXPECT_NEAR(before, ended, 0.05f);
  w.hud->StartBossComingUI("Alpha");
  // The first step of the new flight grows it from there, by 1/30 of the way to 2.25.
  EXPECT_NEAR(w.hud->BossComes->transform().localScale.x, before + (GameBossComes::kFirstScale - before) / 30,
              0.002f);
}

// Traces one drain: the bar starts full at 1, is sent to 0.6, and 0.1 s later to 0.3. The second
// call only moves the target of the running drain, so the whole way of 0.7 takes 0.7 s at one bar
// per second, counted from the first call.
TEST_F(Hud, BossBarDrainsOnceTowardTheLatestTargetAndNeverRises) {
  w.hud->ActivateBossStatuses();
  const double firstCall = Time::time;
  w.hud->SetBossHealthStatus(0.6f);
  w.t.StepSeconds(0.1f);
  w.hud->SetBossHealthStatus(0.3f);
  EXPECT_EQ(w.hud->runningSequenceCount(), 1) << "one drain runs";
  ASSERT_TRUE(w.t.StepUntil([&] { return !w.hud->isFilling; }, 120));
  EXPECT_NEAR(Time::time - firstCall, 0.7, 0.05) << "a whole bar per second from the first call";
  EXPECT_LE(bar()->fillAmount(), 0.3f);
  // The last step may pass the target by up to one frame's worth, 1/60 of the bar, and the small
  // extra allows for float rounding.
  EXPECT_GT(bar()->fillAmount(), 0.3f - 1.0f / 60 - 1e-4f);

  const float stopped = bar()->fillAmount();
  // A target above the current fill starts no drain and leaves the bar where it stopped.
  w.hud->SetBossHealthStatus(0.9f);
  w.t.StepFrames(10);
  EXPECT_EQ(bar()->fillAmount(), stopped);
  EXPECT_FALSE(w.hud->isFilling);
}

TEST_F(Hud, BossBarDrainSurvivesThePause) {
  w.hud->ActivateBossStatuses();
  w.hud->SetBossHealthStatus(0.2f);
  w.t.StepSeconds(0.2f);
  // Pausing sets the time scale to 0, so the drain stands still until the resume. By then it has
  // covered about 0.2 of the 0.8 it must lose, and the remaining 0.6 s fits well within 120
  // frames.
  w.ui().Click(HudPanel::kPause);
  w.t.StepFrames(5);
  w.ui().Click(MenuPanels::kResume);
  ASSERT_TRUE(w.t.StepUntil([&] { return !w.hud->isFilling; }, 120));
  EXPECT_LE(bar()->fillAmount(), 0.2f);
}

TEST_F(Hud, FlashesAreAtLeastASecondApart) {
  Animator* overlay = w.hud->FrontEffector.get();
  w.hud->PlayBossDeadEffect();
  w.t.StepFrames(1);
  EXPECT_TRUE(overlay->IsInState("White"));
  w.t.StepSeconds(0.5f);
  w.hud->PlayPlayerDeadEffect();  // a death half a second after the boss's flash
  w.t.StepFrames(1);
  EXPECT_FALSE(overlay->IsInState("Red"));
  // The trigger must be unset as well as the state not entered, or the refused flash would be
  // waiting to play later.
  EXPECT_FALSE(overlay->IsTriggerSet("Red"));

  // Brings the time since the white flash to just over a second. The refused request in between
  // must not have restarted that second.
  w.t.StepSeconds(0.55f);
  w.hud->PlayPlayerDeadEffect();
  w.t.StepFrames(1);
  EXPECT_TRUE(overlay->IsInState("Red"));
  EXPECT_GT(overlay->gameObject()->GetComponent<Panel>()->color.a, 0.5f) << "the overlay shows red";
  w.t.StepSeconds(1);
  EXPECT_EQ(overlay->gameObject()->GetComponent<Panel>()->color.a, 0) << "and fades away";
}

TEST_F(Hud, EachScoreGainFloatsItsOwnTextThatRisesAndGoes) {
  w.hud->CreateGotScore(40);
  w.hud->CreateGotScore(80);
  std::vector<GotScore*> texts = w.menus->Menu_Game->GetComponentsInChildren<GotScore>();
  ASSERT_EQ(texts.size(), 2u);
  // The first text is held by Ref because it is checked after it has gone. The second is read only
  // while it is alive.
  Ref<GotScore> first(texts[0]);
  EXPECT_EQ(first->txtScore->text, "+40");
  EXPECT_EQ(texts[1]->txtScore->text, "+80");
  const Vector3 start = w.hud->GotScoreInsPos->transform().localPosition;
  EXPECT_EQ(first->transform().localPosition, start);

  w.t.StepSeconds(1);
  EXPECT_NEAR(first->transform().localPosition.y - start.y, GotScore::kRiseSpeed * 1.0f, 5.0f);
  EXPECT_EQ(first->transform().localPosition.x, start.x);
  // 1.4 s in all, just past the text's life of 1.35 s.
  w.t.StepSeconds(0.4f);
  EXPECT_FALSE(first) << "gone after 1.35 seconds";
}

TEST_F(Hud, FloatingTextRejectsANonNumberWithAMessage) {
  w.hud->CreateGotScore(5);
  GotScore* text = w.menus->Menu_Game->GetComponentInChildren<GotScore>();
  ASSERT_NE(text, nullptr);
  // SendMessage finds the method by name at run time, so a wrong argument type can only be caught
  // there. The old text has to stay in place.
  text->gameObject()->SendMessage("SetText", std::string("five"));
  EXPECT_EQ(text->txtScore->text, "+5");
  ExpectLogError("GotScore: \"SetText\" needs an int score");
}

}  // namespace
