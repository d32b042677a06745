/*
 * Follows the gun market's video button from the press to the gold. A press without a ready video
 * starts a load and opens a dialog; with one ready it plays the video, whose end grants up to 25
 * gold, stores it, opens the reward panel and asks for the next load. VideoWorld brings the scene
 * to the open market and LoadOne gets a video ready, so tests call LoadOne before the press that
 * is to play. The step lengths fit a load of about two seconds and a video of five.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "gameflow/PointController.h"
#include "menus/CountingLabel.h"
#include "menus/MarketGunMenu.h"
#include "menus/MenuTransition.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/ModalDialog.h"
#include "platform/services/RewardedAdService.h"
#include "platform/services/WindowVisibility.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "scenes/MarketPanels.h"
#include "scenes/MenuPanels.h"
#include "services/AdvertisingManager.h"
#include "services/InGameAudioControl.h"
#include "services/NativeDialogs.h"
#include "support/GameSceneWorld.h"

namespace {

using Behaviour = RewardedAdService::Behaviour;

// The game scene in the gun market with the ad stand-in answering as told, `gold` stored.
struct VideoWorld {
  // The member `w` is built before this body runs. The gold has to be stored before the first
  // frame step, since the purse starts from it, and the pointers are fetched after that step.
  explicit VideoWorld(Behaviour behaviour, int gold = 100) {
    PlayerPrefs::SetInt(PointController::PREF_GOLD, gold);
    w.t.StepFrames(1);
    ads = AdvertisingManager::instance;
    service = ads->service();
    service->SetBehaviour(behaviour);
    dialog = NativeDialogs::instance->dialog();
    w.Click(MenuPanels::kMarketGun);
    w.t.StepSeconds(2.5f);  // the market is open, the service has answered its initialisation
  }
  int StoredGold() const { return PlayerPrefs::GetInt(PointController::PREF_GOLD, 0); }
  // Returns whether the click reached the button, so a test can assert that it did.
  bool WatchVideo() { return w.Click(MarketPanels::kGunWatchVideo); }
  // A first press finds no video: it loads one; the dialog that says so is closed.
  void LoadOne() {
    WatchVideo();
    w.Click(ModalDialog::kButton);
    w.t.StepSeconds(2.1f);
    // A failed ASSERT leaves only this function, not the test that called it; the test then goes
    // on to its own assertion.
    ASSERT_TRUE(service->IsReady());
  }

  // Comes first because the constructor works on it. The pointers below refer to services of this
  // scene and own nothing.
  GameSceneWorld w;
  AdvertisingManager* ads = nullptr;
  RewardedAdService* service = nullptr;
  ModalDialog* dialog = nullptr;
};

TEST(RewardedVideo, AVideoWatchedToTheEndAddsTwentyFiveGoldAtOnceStoredAndShowsTheReward) {
  VideoWorld v(Behaviour::Normal, 100);
  EXPECT_TRUE(Log::Contains("Advertesment platfrom is ready to be used."));
  v.LoadOne();
  EXPECT_TRUE(Log::Contains("RewardedAds loaded"));
  ASSERT_TRUE(v.WatchVideo());
  ASSERT_TRUE(v.service->isShowingVideo());
  EXPECT_TRUE(v.w.Shown(RewardedAdService::kPanel));
  EXPECT_EQ(v.w.TextOf("txtCountdown"), "5");
  v.w.t.StepSeconds(2);
  EXPECT_EQ(v.w.TextOf("txtCountdown"), "3");
  EXPECT_EQ(v.StoredGold(), 100) << "nothing before the end";
  // Together with the 2 s above this makes 5.02 s, just past the end of the five-second video.
  v.w.t.StepSeconds(3.02f);
  EXPECT_FALSE(v.service->isShowingVideo());
  EXPECT_EQ(PointController::instance->Gold, 125);
  EXPECT_EQ(v.StoredGold(), 125) << "stored at once";
  // The gold chip counts up to the new purse instead of jumping.
  const std::string& chip = MarketGunMenu::instance->txtGold->text;
  // `chip` refers to the label's own text, so later reads see the count move without a new lookup.
  EXPECT_GE(std::stoi(chip), 100);
  EXPECT_LT(std::stoi(chip), 125) << "counting";
  EXPECT_TRUE(v.w.Shown(MarketPanels::kRewarded));
  EXPECT_EQ(v.w.TextOf(MarketPanels::kRewarded, "Amount"), "+25");
  EXPECT_TRUE(Log::Contains("Rewarded Ads finished with result: Finished"));
  // One load came from LoadOne, the other from the end of this video.
  EXPECT_EQ(Log::Count("RewardedAds loading"), 2) << "the next video is asked for at once";
  bool fanfare = false;
  // Any of the audio sources may have been picked for the sound; empty entries are skipped.
  for (const Ref<AudioSource>& s : InGameAudioControl::instance->source)
    fanfare |= s && s->clip == InGameAudioControl::instance->DeadListFinish && s->isPlaying();
  EXPECT_TRUE(fanfare);
  v.w.Tap("Return");
  EXPECT_FALSE(v.w.Shown(MarketPanels::kRewarded));
  v.w.t.StepSeconds(CountingLabel::kSeconds);
  EXPECT_EQ(chip, "125");
}

TEST(RewardedVideo, AnUnlockWhileTheRewardCountsShowsThePaidPurseAtOnce) {
  VideoWorld v(Behaviour::Normal, 290);
  v.LoadOne();
  ASSERT_TRUE(v.WatchVideo());
  v.w.t.StepSeconds(5.02f);
  ASSERT_EQ(v.StoredGold(), 315);
  ASSERT_TRUE(v.w.Click(MarketPanels::kRewardedClose));
  const std::string& chip = MarketGunMenu::instance->txtGold->text;
  // If the count were over by now, the purchase would interrupt nothing and the checks below would
  // prove little.
  ASSERT_NE(chip, "315") << "still counting";
  // 290 and the reward of 25 make 315, and the price of 300 leaves 15.
  ASSERT_TRUE(v.w.Click(MarketPanels::kGunUnlock));  // the first page's 300
  EXPECT_EQ(v.StoredGold(), 15);
  EXPECT_EQ(chip, "15");
  // A count still running would overwrite the label with its own figure within this time.
  v.w.t.StepSeconds(CountingLabel::kSeconds);
  EXPECT_EQ(chip, "15") << "the count gave way to the purchase";
}

TEST(RewardedVideo, TheVideoWaitsWhileTheWindowIsMinimisedOrHidden) {
  VideoWorld v(Behaviour::Normal, 100);
  v.LoadOne();
  ASSERT_TRUE(v.WatchVideo());
  v.w.t.StepSeconds(2);
  EXPECT_EQ(v.w.TextOf("txtCountdown"), "3");
  WindowVisibility::Set(false);  // what the application sets for a minimised or hidden window
  // Ten seconds is twice the length of the video, so a countdown that kept running would have
  // finished.
  v.w.t.StepSeconds(10);
  EXPECT_TRUE(v.service->isShowingVideo());
  EXPECT_EQ(v.w.TextOf("txtCountdown"), "3");
  EXPECT_EQ(v.StoredGold(), 100);
  WindowVisibility::Set(true);
  // 2 s before hiding and 3.1 s now exceed the five seconds; the hidden time does not count.
  v.w.t.StepSeconds(3.1f);
  EXPECT_FALSE(v.service->isShowingVideo());
  EXPECT_EQ(v.StoredGold(), 125);
}

TEST(RewardedVideo, TheRewardStopsAtTheLargestGoldInsteadOfWrappingNegative) {
  // A store edited (or grown) to the top of the range.
  const int top = std::numeric_limits<int>::max();
  // Only 10 fit below the largest int, so the full 25 would overflow by 15; the grant is cut to
  // 10.
  VideoWorld v(Behaviour::Instant, top - 10);
  v.LoadOne();
  ASSERT_TRUE(v.WatchVideo());
  v.w.t.StepFrames(2);
  EXPECT_TRUE(Log::Contains("Rewarded Ads finished with result: Finished"));
  EXPECT_EQ(PointController::instance->Gold, top);
  EXPECT_EQ(v.StoredGold(), top);
  EXPECT_EQ(v.w.TextOf(MarketPanels::kRewarded, "Amount"), "+10") << "what was added, not the 25 offered";
}

TEST(RewardedVideo, ClosingEarlyOrAFailedVideoGrantsNothingButAsksForTheNext) {
  struct Case {
    const char* what;
    Behaviour behaviour;
    bool closeEarly;
    const char* result;
  } cases[] = {
      {"closed before the end", Behaviour::Normal, true, "Skipped"},
      {"reported skipped", Behaviour::Skip, false, "Skipped"},
      {"reported failed", Behaviour::Fail, false, "Failed"},
  };
  for (const Case& c : cases) {
    // A new world for each case resets the purse and the log, which the load count below depends
    // on.
    VideoWorld v(c.behaviour, 100);
    v.LoadOne();
    ASSERT_TRUE(v.WatchVideo()) << c.what;
    // A normal video runs for five seconds, so after one second Escape still finds it playing. The
    // other behaviours end by themselves within the two frames below.
    if (c.closeEarly) {
      v.w.t.StepSeconds(1);
      v.w.Tap("Escape");  // the video's close button
    }
    v.w.t.StepFrames(2);
    EXPECT_FALSE(v.service->isShowingVideo()) << c.what;
    EXPECT_TRUE(Log::Contains(std::string("Rewarded Ads finished with result: ") + c.result)) << c.what;
    EXPECT_EQ(v.StoredGold(), 100) << c.what;
    EXPECT_FALSE(v.w.Shown(MarketPanels::kRewarded)) << c.what;
    EXPECT_EQ(Log::Count("RewardedAds loading"), 2) << c.what;
    // Escape must close only the video and not also leave the market behind it.
    EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Market.get()) << c.what;
  }
}

TEST(RewardedVideo, TwoPressesWithoutAReadyVideoStartOneLoadAndShowTheDialogTwice) {
  VideoWorld v(Behaviour::Normal);
  ASSERT_TRUE(v.WatchVideo());
  EXPECT_TRUE(v.dialog->isShown());
  EXPECT_EQ(v.dialog->title(), "Oups!");
  EXPECT_EQ(v.dialog->message(), "Rewarded AD is not ready! Try again after 15 sec.");
  EXPECT_EQ(v.dialog->buttonLabel(), "Close");
  EXPECT_TRUE(v.ads->isLoading);
  v.w.Tap("Escape");
  EXPECT_FALSE(v.dialog->isShown());
  ASSERT_TRUE(v.WatchVideo());
  EXPECT_TRUE(v.dialog->isShown()) << "the second press tells the player again";
  EXPECT_EQ(Log::Count("RewardedAds loading"), 1) << "the second press found the load running";
  v.w.t.StepSeconds(2.1f);
  EXPECT_FALSE(v.ads->isLoading);
  EXPECT_TRUE(Log::Contains("RewardedAds loaded"));
}

TEST(RewardedVideo, ServiceFailuresAreLoggedAndOtherwiseSilent) {
  {
    VideoWorld v(Behaviour::FailLoad);
    // LoadOne cannot be used here, as it asserts that a video is ready.
    v.WatchVideo();
    v.w.Click(ModalDialog::kButton);
    v.w.t.StepSeconds(2.1f);
    EXPECT_TRUE(Log::Contains("Failed to load RewardedAds: no fill"));
    EXPECT_FALSE(v.ads->isLoading);
    EXPECT_FALSE(v.dialog->isShown());
    EXPECT_EQ(Log::Count("RewardedAds loading"), 1) << "no retry by itself";
  }
  GameSceneWorld w;
  // Set before any time is stepped here, so the initialisation is still open and gets refused.
  AdvertisingManager::instance->service()->SetBehaviour(Behaviour::FailInit);
  w.t.StepSeconds(2.1f);
  EXPECT_TRUE(Log::Contains("Failed to init Stand-in ad service: initialisation refused (--ads fail-init)"));
  EXPECT_FALSE(Log::Contains("Advertesment platfrom is ready to be used."));
}

}  // namespace
