#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISystem.h"
#include "support/GameSceneWorld.h"

namespace {

// The canvas height of the named object of the main panel ("txtScore" is also on the HUD).
float MainPanelY(GameSceneWorld& w, const std::string& name) {
  GameObject* object = w.Find("Menu_Main")->FindInChildren(name);
  EXPECT_NE(object, nullptr) << name;
  return object ? object->GetComponent<UIElement>()->CanvasCenter().y : 0;
}

}  // namespace

// The title block (title, rule, tagline, best score) and the shade behind it keep their spacing on a
// taller phone and under a notch: the score neither drifts off below the tagline nor ends up over the
// title, and the shade's fade stays on the shade's lower edge.
TEST(MainPanelLayout, TheTitleBlockAndItsShadeKeepTogetherAtEverySizeAndSafeArea) {
  struct Case {
    int width, height;
    SafeArea safe;
  };
  const std::vector<Case> cases = {
      {720, 1280, {}},
      {720, 1680, {}},
      {720, 1280, {100, 0, 60, 0}},
      {720, 1680, {100, 0, 60, 0}},
      {1080, 2160, {48, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " top " +
                 std::to_string(c.safe.top));
    GameSceneWorld w;
    w.ui().SetWindowSize(c.width, c.height);
    w.ui().SetSafeArea(c.safe);
    w.t.StepFrames(120);  // the panel's entrance is over
    ASSERT_TRUE(w.Shown("Menu_Main"));
    const float tagline = MainPanelY(w, "Tagline");
    EXPECT_NEAR(MainPanelY(w, "Title") - tagline, 102, 0.5);
    EXPECT_NEAR(tagline - MainPanelY(w, "txtScore"), 50, 0.5);
    EXPECT_NEAR(MainPanelY(w, "TopShade") - MainPanelY(w, "TopShadeFade"), 222, 0.5);
  }
}

namespace {

struct Extent {
  float bottom = 0, top = 0;
};

// The canvas extent, bottom and top, of the child of `under` of that name, else the first one below it.
Extent ExtentOf(GameSceneWorld& w, const char* under, const char* name) {
  GameObject* parent = w.Find(under);
  GameObject* object = nullptr;
  if (parent) {
    for (const auto& child : parent->children())
      if (!object && child->name == name) object = child.get();
    if (!object) object = parent->FindInChildren(name);
  }
  EXPECT_NE(object, nullptr) << under << "/" << name;
  if (!object) return {};
  const UIElement& e = *object->GetComponent<UIElement>();
  const Affine2 m = e.LocalToCanvasMatrix();
  const float a = m.Apply({0, e.bottom()}).y, b = m.Apply({0, e.top()}).y;
  return {std::min(a, b), std::max(a, b)};
}

}  // namespace

// On a 16:9 screen whose notch and gesture bar are deeper than the room it has, the edges' objects come
// in and the middle's move and shrink out of their way: the settings card stays off BACK and its title,
// the dead list's cards off the gang's name and its reward, the main panel's buttons off the best score
// and PLAY off the player's legs. A phone with room for its insets keeps the layout as made.
TEST(MainPanelLayout, DeepInsetsOnAShortScreenPushTheMiddleAsideInsteadOfCoveringIt) {
  struct Case {
    int width, height;
    SafeArea safe;
  };
  for (const Case& c : {Case{720, 1280, {120, 0, 80, 0}}, Case{720, 1280, {100, 0, 60, 0}},
                        Case{720, 1280, {}}, Case{720, 1560, {60, 0, 40, 0}}}) {
    SCOPED_TRACE(std::to_string(c.height) + " top " + std::to_string(c.safe.top));
    GameSceneWorld w;
    w.ui().SetWindowSize(c.width, c.height);
    w.ui().SetSafeArea(c.safe);
    w.t.StepFrames(120);
    // The player's feet on the ground floor, in canvas units, as the main panel's camera shows them.
    constexpr float kFeet = -440;
    EXPECT_LE(ExtentOf(w, "Menu_Main", "btnPlay").top, kFeet + 8);
    EXPECT_LE(ExtentOf(w, "Menu_Main", "btnMarketGun").top, ExtentOf(w, "Menu_Main", "TaglinePlate").bottom);
    EXPECT_GE(ExtentOf(w, "Menu_Main", "btnDeadlist").bottom, ExtentOf(w, "Menu_Main", "btnPlay").top);

    ASSERT_TRUE(w.Click("btnSettings"));
    w.t.StepFrames(60);
    EXPECT_LE(ExtentOf(w, "Menu_Settings", "Card").top,
              ExtentOf(w, "Menu_Settings", "btnSettingsBack").bottom);
    EXPECT_GE(ExtentOf(w, "Menu_Settings", "Card").bottom,
              -Canvas::HeightFor(c.width, c.height) / 2 + c.safe.bottom);
    ASSERT_TRUE(w.Click("btnSettingsBack"));
    w.t.StepFrames(10);

    ASSERT_TRUE(w.Click("btnDeadlist"));
    w.t.StepFrames(60);
    EXPECT_LE(ExtentOf(w, "Menu_Deadlist", "Boss1").top, ExtentOf(w, "Menu_Deadlist", "Caption").bottom);
    EXPECT_GE(ExtentOf(w, "Menu_Deadlist", "Boss5").bottom, ExtentOf(w, "Menu_Deadlist", "RewardRow").top);
  }
}
