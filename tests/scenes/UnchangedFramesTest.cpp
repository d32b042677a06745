#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "support/GameSceneWorld.h"

namespace {

// A player's few moments on the game scene, each frame presented: the main panel (the player breathes
// behind it), the settings panel opened and closed, a run started and played a while, paused, resumed.
struct Moment {
  const char* name;
  std::function<void(GameSceneWorld&)> act;  // at the moment's first frame
  int frames;
};

const std::vector<Moment>& Moments() {
  static const std::vector<Moment> moments = {
      {"the main panel left alone", [](GameSceneWorld&) {}, 90},
      {"the settings panel opening", [](GameSceneWorld& g) { EXPECT_TRUE(g.Click("btnSettings")); }, 60},
      {"back to the main panel", [](GameSceneWorld& g) { EXPECT_TRUE(g.Click("btnSettingsBack")); }, 60},
      {"a run started", [](GameSceneWorld& g) { EXPECT_TRUE(g.Click("btnPlay")); }, 150},
      {"the run paused", [](GameSceneWorld& g) { EXPECT_TRUE(g.Click("btnPause")); }, 90},
      {"the run resumed", [](GameSceneWorld& g) { EXPECT_TRUE(g.Click("btnResume")); }, 60},
  };
  return moments;
}

struct Played {
  std::vector<std::vector<uint32_t>> frames;  // the pixels shown after each moment's frames
  std::vector<Graphics::FrameCounts> counts;  // frames drawn and skipped in each moment
};

Played Play(bool skipUnchanged) {
  Played played;
  auto graphics = Graphics::CreateHeadless(720, 1280);
  EXPECT_NE(graphics, nullptr);
  if (!graphics) return played;
  graphics->SetSkipUnchangedFrames(skipUnchanged);
  graphics->SetCullHidden(skipUnchanged);
  GameSceneWorld g;
  EXPECT_EQ(g.error, "");
  RenderSystem::SetGraphics(graphics.get());
  g.t->SetRenderEnabled(true);
  for (const Moment& m : Moments()) {
    const Graphics::FrameCounts before = graphics->frameCounts();
    m.act(g);
    for (int i = 0; i < m.frames; ++i) {
      g.t.StepFrames(1);
      graphics->Present();
      // The screen of every frame: what the surface holds after the present.
      played.frames.push_back(graphics->ReadFrame());
    }
    const Graphics::FrameCounts after = graphics->frameCounts();
    played.counts.push_back(
        {after.drawn - before.drawn, after.skipped - before.skipped, after.partial - before.partial});
  }
  RenderSystem::SetGraphics(nullptr);
  return played;
}

TEST(UnchangedFrames, FramesNotDrawnAgainOrDrawnInPartShowTheSamePixelsAsFramesForcedToDraw) {
  const Played skipping = Play(true);
  const Played forced = Play(false);
  ASSERT_EQ(skipping.frames.size(), forced.frames.size());
  size_t frame = 0;
  for (size_t m = 0; m < Moments().size(); ++m) {
    SCOPED_TRACE(Moments()[m].name);
    for (int i = 0; i < Moments()[m].frames; ++i, ++frame) {
      ASSERT_FALSE(forced.frames[frame].empty());
      ASSERT_TRUE(skipping.frames[frame] == forced.frames[frame]) << "frame " << i << " differs";
    }
    EXPECT_EQ(forced.counts[m].skipped, 0) << "forced to draw, every frame is drawn";
    EXPECT_EQ(forced.counts[m].partial, 0) << "forced to draw, every frame is drawn whole";
  }
  // What moves is drawn: the breathing player, a panel's opening, a run in play. A paused run, once its
  // panel has come in, is not drawn again.
  EXPECT_GT(skipping.counts[0].drawn, 60) << "the player's breathing keeps running";
  EXPECT_GT(skipping.counts[0].partial, 60) << "only around the breathing player";
  EXPECT_GT(skipping.counts[1].drawn, 10) << "the settings panel's opening animation keeps running";
  EXPECT_GT(skipping.counts[3].drawn, 120) << "a run in play is drawn";
  EXPECT_GT(skipping.counts[4].skipped, 60) << "a paused run is not drawn again";
  EXPECT_GT(skipping.counts[5].drawn, 40) << "the resumed run is drawn";
}

}  // namespace
