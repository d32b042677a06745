/*
 * Plays the menus with named gamepad buttons handed to the UI system, and checks where the focus
 * ring goes and which panel is open. The helpers build on each other: a press moves the focus, a
 * search repeats presses until a named button has it, and the reachability check runs that search
 * for the buttons of a panel. Each test launches the game on its own data directory, declared
 * before the game so that it outlives it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "gameflow/GameStateManager.h"
#include "menus/MenuTransition.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISystem.h"
#include "scenes/MenuPanels.h"
#include "support/LaunchedGame.h"

namespace {

// Press and release get a frame each, so one call moves the game on by two frames.
void Pad(LaunchedGame& g, const char* button) {
  g.ui().GamepadButton(button, true);
  g.t.StepFrames(1);
  g.ui().GamepadButton(button, false);
  g.t.StepFrames(1);
}

// Gives an empty string while nothing has the focus.
std::string Focused(LaunchedGame& g) {
  const Button* b = g.ui().focus().focused();
  return b ? b->gameObject()->name : "";
}

Vector2 CenterOf(const Button& b) {
  return b.gameObject()->GetComponent<UIElement>()->CanvasCenter();
}

// Moves the ring with the d-pad toward the named button, as a player looking at the screen would.
bool FocusOn(LaunchedGame& g, const std::string& name) {
  // The limit of 30 presses ends the search when the focus circles without getting there.
  for (int step = 0; step < 30; ++step) {
    if (Focused(g) == name) return true;
    const Button* target = g.ui().FindButton(name);
    const Button* at = g.ui().focus().focused();
    if (!target) return false;
    // With nothing focused there is no position to steer from, so a first press down has to bring
    // the focus up.
    if (!at) {
      Pad(g, "dpdown");
      continue;
    }
    // The longer distance picks the axis, and y grows upwards. An offset of (200, -50) presses
    // right; a tie such as (40, -40) goes to the vertical and presses down.
    const Vector2 d = CenterOf(*target) - CenterOf(*at);
    Pad(g,
        std::fabs(d.x) > std::fabs(d.y) ? (d.x > 0 ? "dpright" : "dpleft") : (d.y > 0 ? "dpup" : "dpdown"));
  }
  // The loop looks only before a press, so the last press still has to be checked.
  return Focused(g) == name;
}

// Every button a player could press on the shown panel is reached by the d-pad from the first one.
void ExpectEveryButtonReachable(LaunchedGame& g, const char* panel) {
  SCOPED_TRACE(panel);
  const std::vector<Button*> all = g.ui().FocusCandidates();
  // An empty panel would otherwise pass without a single button tried.
  ASSERT_FALSE(all.empty());
  std::set<std::string> seen;
  std::vector<std::string> names;
  for (Button* b : all) names.push_back(b->gameObject()->name);
  for (const std::string& name : names) {
    EXPECT_TRUE(FocusOn(g, name)) << name << " (at " << Focused(g) << ")";
    // Stores the button that really has the focus, not the one asked for, so a failed search
    // leaves the set short. Buttons sharing a name count once on both sides of the comparison
    // below.
    seen.insert(Focused(g));
  }
  EXPECT_EQ(seen.size(), std::set<std::string>(names.begin(), names.end()).size());
}

TEST(Gamepad, TheDpadMovesAVisibleRingOverTheMainPanelAndAPressesPlay) {
  GameDataDir dir("pad_play");
  LaunchedGame g(dir);
  EXPECT_FALSE(g.ui().focus().ringShown()) << "no ring before the pad is used";
  Pad(g, "dpdown");
  ASSERT_TRUE(g.ui().focus().ringShown());
  const GameObject* ring = g.Find("FocusRing");
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->activeInHierarchy());
  ASSERT_TRUE(FocusOn(g, MenuPanels::kPlay));
  // The ring sits on the focused button.
  const Vector3 at = ring->transform().Find("Ring")->localPosition;
  // Ring and button are compared in canvas units, with half a unit of tolerance.
  const Vector2 play = CenterOf(*g.ui().focus().focused());
  EXPECT_NEAR(at.x, play.x, 0.5f);
  EXPECT_NEAR(at.y, play.y, 0.5f);
  Pad(g, "a");
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::GAME);
  // A pointer takes over: the ring goes.
  g.ui().PointerDownCanvas(0, {0, 0});
  g.t.StepFrames(1);
  EXPECT_FALSE(ring->activeInHierarchy());
  g.ui().PointerUpCanvas(0, {0, 0});
  g.t.StepFrames(1);
}

TEST(Gamepad, StartPausesARunAndBIsBack) {
  GameDataDir dir("pad_pause");
  LaunchedGame g(dir);
  ASSERT_TRUE(g.ui().Click(MenuPanels::kPlay));
  g.t.StepSeconds(1);
  Pad(g, "start");
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::PAUSE);
  EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Pause.get());
  ExpectEveryButtonReachable(g, "pause panel");
  // The reachability check leaves the focus on whichever button it tried last, so the home button
  // has to be sought again.
  ASSERT_TRUE(FocusOn(g, MenuPanels::kPauseHome));
  Pad(g, "a");
  g.t.StepSeconds(1);
  EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Main.get());

  // B leaves a market for the main panel.
  ASSERT_TRUE(FocusOn(g, MenuPanels::kMarketGun));
  Pad(g, "a");
  g.t.StepSeconds(0.6f);
  ASSERT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Market.get());
  Pad(g, "b");
  g.t.StepSeconds(0.6f);
  EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Main.get());
}

TEST(Gamepad, EveryButtonOfEveryPanelIsReachedByTheDpad) {
  GameDataDir dir("pad_panels");
  LaunchedGame g(dir);
  ExpectEveryButtonReachable(g, "main panel");
  struct Panel {
    const char* open;
    const char* name;
  } panels[] = {{MenuPanels::kMarketGun, "gun market"},
                {MenuPanels::kMarketOutfit, "outfit market"},
                {MenuPanels::kSettings, "settings"},
                {MenuPanels::kDeadlist, "dead list"}};
  for (const Panel& p : panels) {
    ASSERT_TRUE(FocusOn(g, p.open)) << p.name;
    Pad(g, "a");
    g.t.StepSeconds(0.6f);
    ExpectEveryButtonReachable(g, p.name);
    Pad(g, "b");
    g.t.StepSeconds(0.6f);
    // The next round looks for its opening button on the main panel, so the test stops here if B
    // did not lead back.
    ASSERT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Main.get()) << p.name;
  }
}

}  // namespace
