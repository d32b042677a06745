#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/record/StateDigester.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "support/GameSceneWorld.h"

namespace {

// A window draws every frame, a headless run or a replay only the frames it saves: so drawing must never
// change the game, or a record made in a window would not verify. The game plays itself as --autoplay
// does, through the buttons (its kills throw floating scores, which rise over the HUD), on one screen,
// once with every frame drawn and once with none, and the world digest a record keeps is compared after
// each frame.
struct Screen {
  const char* name;
  int width, height;
  SafeArea safe;
};

struct Played {
  std::vector<uint64_t> worlds;  // the world digest after each frame
  int framesWithFloatingScore = 0;
};

Played Play(const Screen& screen, bool draw) {
  Played played;
  std::unique_ptr<Graphics> graphics;
  GameSceneWorld g;
  EXPECT_EQ(g.error, "");
  g.ui().SetWindowSize(screen.width, screen.height);
  g.ui().SetSafeArea(screen.safe);
  if (draw) {
    graphics = Graphics::CreateHeadless(screen.width, screen.height);
    EXPECT_NE(graphics, nullptr);
    RenderSystem::SetGraphics(graphics.get());
    g.t->SetRenderEnabled(true);
  }
  g.t->System<AutoPlayer>();
  StateDigester digester;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    g.t.StepFrames(1);
    if (graphics) graphics->Present();
    played.worlds.push_back(digester.Take(&g.t.scene()).world);
    if (const GameObject* score = g.Find("GotScore (Clone)"); score && score->activeInHierarchy())
      ++played.framesWithFloatingScore;
  }
  RenderSystem::SetGraphics(nullptr);
  return played;
}

TEST(DrawnFrames, DrawingEveryFrameOrNoneGivesTheSameGameOnEveryScreen) {
  const std::vector<Screen> screens = {
      {"9:16", 720, 1280, {}},
      {"tall with a notch", 720, 1560, {60, 0, 40, 0}},
      {"9:16 with deep insets", 720, 1280, {100, 0, 60, 0}},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    const Played drawn = Play(screen, true);
    const Played undrawn = Play(screen, false);
    ASSERT_GT(drawn.framesWithFloatingScore, 0) << "the run scores, so floating scores rise";
    ASSERT_EQ(drawn.worlds.size(), undrawn.worlds.size());
    for (size_t i = 0; i < drawn.worlds.size(); ++i)
      ASSERT_EQ(drawn.worlds[i], undrawn.worlds[i]) << "the world differs after frame " << i;
  }
}

}  // namespace
