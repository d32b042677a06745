#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

namespace {
// Notes where it is drawn: the world x of its object at the moment of drawing.
class DrawnAt : public Renderer {
 public:
  std::vector<float> xs;
  void Draw(Graphics&, const Affine2&) override { xs.push_back(transform().position().x); }
};

constexpr float kFrame = 1.0f / 60;
constexpr float kSpeed = 6;  // units per second: 0.12 a physics step, 0.1 a frame

// A camera and a dynamic body gliding right at kSpeed without gravity, drawn into a headless surface.
struct InterpolatedDraw : ::testing::Test {
  InterpolatedDraw() {
    scene.SetRenderEnabled(false);
    scene.CreateObject("Main Camera")->AddComponent<Camera>();
    box = scene.CreateObject("box");
    auto* body = box->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->SetVelocity({kSpeed, 0});
  }
  void Draw() { scene.System<RenderSystem>().Render(*graphics); }

  std::unique_ptr<Graphics> graphics = Graphics::CreateHeadless(720, 1280);
  Scene scene;
  GameObject* box = nullptr;
};
}  // namespace

// Physics steps at 50 Hz, frames at 60 Hz: the body moves in five frames out of six. Drawn between its
// last two steps, it moves every frame by about a frame's worth; the game still sees the stepped pose.
TEST_F(InterpolatedDraw, ABodyIsDrawnFurtherOnEveryFrameWhileTheGameSeesItsSteps) {
  ASSERT_NE(graphics, nullptr);
  auto* drawn = box->CreateChild("look")->AddComponent<DrawnAt>();
  std::vector<float> logic;
  for (int i = 0; i < 60; ++i) {
    scene.Frame(kFrame);
    Draw();
    logic.push_back(box->transform().position().x);
  }
  ASSERT_EQ(drawn->xs.size(), 60u);
  int stillFrames = 0;
  for (size_t i = 10; i < 60; ++i) {
    const float step = drawn->xs[i] - drawn->xs[i - 1];
    EXPECT_NEAR(step, kSpeed * kFrame, 0.03f) << "frame " << i;
    if (logic[i] == logic[i - 1]) ++stillFrames;
    // Drawn no further than the game's own pose, and at most a step behind it.
    EXPECT_LE(drawn->xs[i], logic[i] + 1e-5f);
    EXPECT_GE(drawn->xs[i], logic[i] - kSpeed * 0.02f - 1e-5f);
  }
  EXPECT_GE(stillFrames, 8);  // the game's pose still waits for the physics steps
}

// A body the game moves after the step (a teleport) is drawn where the game put it.
TEST_F(InterpolatedDraw, ABodyMovedByTheGameIsDrawnWhereItWasPut) {
  ASSERT_NE(graphics, nullptr);
  auto* drawn = box->AddComponent<DrawnAt>();
  for (int i = 0; i < 5; ++i) scene.Frame(kFrame);
  box->transform().SetPosition({-2, 1});
  Draw();
  ASSERT_FALSE(drawn->xs.empty());
  EXPECT_FLOAT_EQ(drawn->xs.back(), -2);
  EXPECT_FLOAT_EQ(box->transform().position().x, -2);
}
