#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextCache.h"
#include "support/GameSceneWorld.h"

namespace {

// A panel opened by a player's click, the frames from the click on that render no text, and the click
// that closes it again (none: it stays open).
struct Opening {
  const char* button;
  int quietFrames;
  const char* back;
};

// The labels of a panel not open yet are rendered ahead while the screen before it shows, so the frame
// of the click renders none of them, and neither do the frames of its opening after it (a run's HUD
// sets its texts, level and score, as the run starts: it is opened only to reach the pause panel).
TEST(TextsAhead, OpeningAPanelRendersNoTextTheScreenBeforeItHadTimeToMakeAhead) {
  auto graphics = Graphics::CreateHeadless(720, 1280);
  ASSERT_NE(graphics, nullptr);
  GameSceneWorld g;
  ASSERT_EQ(g.error, "");
  RenderSystem::SetGraphics(graphics.get());
  g.t->SetRenderEnabled(true);
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      g.t.StepFrames(1);
      graphics->Present();
    }
  };
  frames(120);  // the main panel shown two seconds
  const std::vector<Opening> openings = {
      {"btnSettings", 30, "btnSettingsBack"},
      {"btnMarketGun", 30, "btnMarketGunBack"},
      {"btnMarketOutfit", 30, "btnMarketOutfitBack"},
      {"btnDeadlist", 30, "btnDeadlistBack"},
      {"btnPlay", 0, nullptr},
      {"btnPause", 30, nullptr},
  };
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.button);
    ASSERT_TRUE(g.Click(o.button));
    const uint64_t before = graphics->text().renders();
    frames(o.quietFrames);
    if (o.quietFrames > 0) {
      EXPECT_EQ(graphics->text().renders(), before) << "texts rendered while the panel opened";
    }
    frames(120 - o.quietFrames);
    if (o.back) {
      ASSERT_TRUE(g.Click(o.back));
      frames(120);
    }
  }
  RenderSystem::SetGraphics(nullptr);
}

}  // namespace
