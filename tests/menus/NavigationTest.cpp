/*
 * Checks how the menu panels follow one another: main, markets, deadlist, settings, pause and the
 * in-game panel. The tests press buttons or keys in a GameUi, then compare the visible panel with
 * the game state, the time scale and the camera height. Opening or leaving a market hides the
 * panels while the camera glides, so those tests step time in measured pieces, while the other
 * switches are checked straight after the press. The Pause fixture starts its tests from a run
 * that is already paused.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioSource.h"
#include "support/GameUi.h"

namespace {

// Counts by each panel's own active flag and skips null entries. A count is needed because
// VisibleMenu names one panel and would not reveal a second one left on.
int ShownPanels(const MenuTransition& menus) {
  int shown = 0;
  for (GameObject* panel : menus.Panels()) shown += panel && panel->activeSelf();
  return shown;
}

TEST(Navigation, TheMainPanelIsShownFirstAndActivateShowsExactlyOnePanelOrNone) {
  GameUi w;
  EXPECT_EQ(w.menus->VisibleMenu(), w.menus->Menu_Main.get());
  EXPECT_EQ(ShownPanels(*w.menus), 1);
  for (GameObject* panel : w.menus->Panels()) {
    w.menus->Activate(panel);
    EXPECT_EQ(w.menus->VisibleMenu(), panel) << panel->name;
    EXPECT_EQ(ShownPanels(*w.menus), 1) << panel->name;
  }
  // Null is a valid argument and means that no panel is shown. The market glide relies on this
  // state.
  w.menus->Activate(nullptr);
  EXPECT_EQ(ShownPanels(*w.menus), 0);
  EXPECT_EQ(w.menus->VisibleMenu(), nullptr);
}

TEST(Navigation, MainPanelLabelsShowTheStoredHighScoreAndTheGold) {
  GameUi w;
  EXPECT_EQ(w.main->txtScore->text, "SCORE:0") << "first start";
  w.StartRun(0);
  w.points->AddScore(250);
  // The label is read after both calls, so it shows the score of the finished run, 250, in place
  // of the 0 from the first start.
  w.game->GameOver(false, false);
  w.game->GameOverDirect();
  EXPECT_EQ(w.main->txtScore->text, "SCORE:250");
  // The market labels must change too, although neither market is open.
  w.points->SetGold(42);
  EXPECT_EQ(w.main->txtGold->text, "42");
  EXPECT_EQ(MarketMenu::GunMarket()->txtGold->text, "42");
  EXPECT_EQ(MarketMenu::OutfitMarket()->txtGold->text, "42");
}

TEST(Navigation, PlayStartsTheStoredLastLevelAndClicks) {
  GameUi w;
  InGameAudioControl* audio = InGameAudioControl::instance;
  ASSERT_NE(audio->NormalButtonClick, nullptr);
  // Written after the world is built, so the level has to be read when play is pressed and not
  // kept from startup.
  w.t.prefs().SetInt("LAST_LEVEL", 7);

  w.Key("Return", true);  // the main panel's main button
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::GAME);
  EXPECT_EQ(MainLevelManager::LastLevelNumb, 7);
  EXPECT_EQ(w.menus->VisibleMenu(), w.menus->Menu_Game.get());
  // One of the game's sound players plays the click.
  const AudioSource* click = nullptr;
  // Which player gets the clip is not fixed, so the whole list is searched for the click's clip.
  for (const Ref<AudioSource>& source : audio->source)
    if (source && source->clip == audio->NormalButtonClick) click = source.get();
  ASSERT_NE(click, nullptr) << "the click is played";
  EXPECT_FLOAT_EQ(click->volume, audio->GetVolume(audio->NormalButtonClick)) << "the clip's own volume";
}

TEST(Navigation, MarketEntryGlidesWithEveryPanelHiddenThenShowsTheMarket) {
  struct Case {
    const char* button;
    // A pointer to member, since the panel object differs in each new GameUi. It is resolved
    // against w.menus when it is compared.
    Ref<GameObject> MenuTransition::*market;
    const char* back;
  };
  for (Case c :
       {Case{MenuPanels::kMarketGun, &MenuTransition::Menu_Market, MenuPanels::kMarketGunBack},
        Case{MenuPanels::kMarketOutfit, &MenuTransition::Menu_Outfit, MenuPanels::kMarketOutfitBack}}) {
    GameUi w;
    ASSERT_TRUE(w.ui().Click(c.button));
    EXPECT_EQ(ShownPanels(*w.menus), 0) << c.button;
    EXPECT_TRUE(w.camera->IsSequenceRunning("ISetCameraPos"));
    // Brackets the moment the market appears: still hidden at 0.45 s, shown by 0.55 s. Changing
    // the delay in the menu code beyond that window breaks this test.
    w.t.StepSeconds(0.45f);
    EXPECT_EQ(ShownPanels(*w.menus), 0) << c.button;
    w.t.StepSeconds(0.1f);
    EXPECT_EQ(w.menus->VisibleMenu(), (w.menus->*c.market).get()) << c.button;
    // The panel appears before the camera has arrived, so the height is checked about two seconds
    // after the click, and only to within the closeness at which a menu move counts as done.
    w.t.StepSeconds(1.5f);
    EXPECT_NEAR(w.rig->transform().position().y, CameraFollow::kMarketViewY,
                CameraFollow::kMenuMoveCloseness);

    // Back (the button, or Escape): the camera glides home while every panel is hidden, then main.
    w.Tap("Escape");
    EXPECT_EQ(ShownPanels(*w.menus), 0) << c.back;
    w.t.StepSeconds(0.55f);
    EXPECT_EQ(w.menus->VisibleMenu(), w.menus->Menu_Main.get()) << c.back;
    w.t.StepSeconds(1.5f);
    EXPECT_NEAR(w.rig->transform().position().y, GameUi::kMenuView.y, CameraFollow::kMenuMoveCloseness);
  }
}

TEST(Navigation, LaterPanelsOpenFromTheMainPanelAndLeadBack) {
  struct Case {
    const char* open;
    Ref<GameObject> MenuTransition::*panel;
    const char* back;
  };
  for (Case c : {Case{MenuPanels::kDeadlist, &MenuTransition::Menu_Deadlist, MenuPanels::kDeadlistBack},
                 Case{MenuPanels::kSettings, &MenuTransition::Menu_Settings, MenuPanels::kSettingsBack}}) {
    GameUi w;
    // Unlike the markets, these panels replace the main one without a glide, so no time is stepped
    // before the check.
    ASSERT_TRUE(w.ui().Click(c.open));
    EXPECT_EQ(w.menus->VisibleMenu(), (w.menus->*c.panel).get()) << c.open;
    ASSERT_TRUE(w.ui().Click(c.back));
    EXPECT_EQ(w.menus->VisibleMenu(), w.menus->Menu_Main.get()) << c.back;
  }
}

TEST(Navigation, OverlaysTakeTheKeysWhileShownAndCloseThemselves) {
  GameUi w;
  GameObject* daily = w.Find(MenuPanels::kDaily);
  daily->SetActive(true);
  // On the bare main panel this key starts a run. The state staying MENU shows that the overlay
  // took the key and did not pass it on.
  w.Key("Return", true);
  EXPECT_FALSE(daily->activeSelf());
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU) << "play was not pressed beneath";
}

class Pause : public ::testing::Test {
 protected:
  void SetUp() override {
    // The assertions here are fatal, so a run that fails to start or pause stops the test before
    // its body runs. Each test gets its own GameUi and begins paused on level 3 with a score of
    // 100.
    ASSERT_TRUE(w.StartRun(3, true));
    w.points->AddScore(100);
    w.points->AddGold(5);
    w.Tap("Escape");  // in play, Escape is the pause button
    ASSERT_EQ(GameStateManager::GAME_STATE, GameState::PAUSE);
    ASSERT_EQ(Time::timeScale, 0.0f);
    ASSERT_EQ(w.menus->VisibleMenu(), w.menus->Menu_Pause.get());
  }
  GameUi w;
};

TEST_F(Pause, ResumeRestoresTimeAndPlay) {
  // "button" stands for a click on Resume, while the other two entries are key names passed to
  // Tap.
  for (const char* way : {"button", "Escape", "Return"}) {
    if (std::string(way) == "button")
      ASSERT_TRUE(w.ui().Click(MenuPanels::kResume));
    else
      w.Tap(way);
    EXPECT_EQ(Time::timeScale, 1.0f) << way;
    EXPECT_EQ(GameStateManager::GAME_STATE, GameState::GAME) << way;
    EXPECT_EQ(w.menus->VisibleMenu(), w.menus->Menu_Game.get()) << way;
    // Pauses again so that the next way of resuming starts from a paused run.
    w.ui().Click(HudPanel::kPause);
  }
}

// Calls the handlers directly, without the buttons. A handler alone only leaves the run: the state
// becomes MENU while the in-game panel is shown. Opening the main panel or starting the level
// again comes with the button press, which the test below covers.
TEST(PauseHandlers, HomeAndRestartLeaveTheRunAlikeRecordingNothing) {
  for (void (PauseMenuControl::*handler)() :
       {&PauseMenuControl::OnClick_Home, &PauseMenuControl::OnClick_Restart}) {
    GameUi w;
    w.StartRun(3);
    w.points->AddScore(100);
    // Moves the rig 8 units up, since a rig that never left the menu view would pass the position
    // check without any reset.
    w.rig->transform().SetPosition(GameUi::kMenuView + Vector3{0, 8, 0});  // followed the run upwards
    w.hud->OnClick_Pause();
    (w.pause->*handler)();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU) << "the handler starts no run";
    EXPECT_EQ(w.points->Score, 0);
    // The default of -1 tells a missing entry from a stored 0, so this shows that the abandoned
    // score of 100 was not written at all.
    EXPECT_EQ(w.t.prefs().GetInt("PREF_HIGHSCORE", -1), -1) << "nothing stored";
    EXPECT_FALSE(w.Shown("Menu_End"));
    EXPECT_EQ(w.rig->transform().position(), GameUi::kMenuView) << "the run was reset";
    EXPECT_EQ(w.menus->VisibleMenu(), w.menus->Menu_Game.get()) << "nor opens the main panel";
  }
}

TEST_F(Pause, HomeButtonGoesToTheMainPanelAndRestartButtonReplaysTheLevel) {
  ASSERT_TRUE(w.ui().Click(MenuPanels::kPauseRestart));
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::GAME);
  EXPECT_EQ(MainLevelManager::LastLevelNumb, 3);
  EXPECT_EQ(w.menus->VisibleMenu(), w.menus->Menu_Game.get());
  EXPECT_EQ(Time::timeScale, 1.0f);

  // The restarted level is in play, so it has to be paused again before the Home button can be
  // reached.
  w.ui().Click(HudPanel::kPause);
  ASSERT_TRUE(w.ui().Click(MenuPanels::kPauseHome));
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU);
  EXPECT_EQ(w.menus->VisibleMenu(), w.menus->Menu_Main.get());
  EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST(FocusLoss, PausesARunInPlayOnly) {
  GameUi w;
  PauseMenuControl::OnFocusLost();
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU) << "in the menus nothing happens";
  EXPECT_EQ(w.menus->VisibleMenu(), w.menus->Menu_Main.get());
  EXPECT_EQ(Time::timeScale, 1.0f);

  w.StartRun(0);
  PauseMenuControl::OnFocusLost();
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::PAUSE);
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_EQ(w.menus->VisibleMenu(), w.menus->Menu_Pause.get());
  // Losing focus twice must not act as a toggle: the second call keeps the pause panel up.
  PauseMenuControl::OnFocusLost();  // again while paused
  EXPECT_EQ(w.menus->VisibleMenu(), w.menus->Menu_Pause.get());
}

}  // namespace
