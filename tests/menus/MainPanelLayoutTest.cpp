#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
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
