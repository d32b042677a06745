/*
 * Checks how Camera fits a portrait view into an output of any shape and converts points between
 * the world and the screen. World y goes up while pixel y goes down, and the side bars shift the
 * pixels, so each case is tested in both directions. The camera that is current follows its
 * object's active state.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

TEST(Camera, ViewportIsLetterboxedToPortrait) {
  struct Case {
    int w, h;
    Camera::Viewport v;
  };
  const Case cases[] = {
      {720, 1280, {0, 0, 720, 1280}},
      {1440, 1280, {360, 0, 720, 1280}},  // wide: bars left and right
      {720, 1600, {0, 160, 720, 1280}},   // tall: bars above and below
      {1920, 1080, {656.25f, 0, 607.5f, 1080}},
      {0, 100, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // At 1920 x 1080 the height sets the size: 1080 * 9 / 16 = 607.5 wide, leaving (1920 - 607.5)
    // / 2 = 656.25 on each side. An output of no width gives an empty viewport.
    Camera::Viewport v = Camera::FitViewport(c.w, c.h, 9.0f / 16.0f);
    EXPECT_FLOAT_EQ(v.x, c.v.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.y, c.v.y) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.w, c.v.w) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.h, c.v.h) << c.w << "x" << c.h;
  }
}

TEST(Camera, WorldToScreenFollowsTheCamera) {
  Scene scene;
  GameObject* g = scene.CreateObject("Main Camera");
  auto* camera = g->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);
  EXPECT_FLOAT_EQ(camera->viewWidth(), 7.2f);
  EXPECT_FLOAT_EQ(camera->viewHeight(), 12.8f);
  struct Case {
    Vector2 cameraAt;
    int w, h;
    Vector2 world, pixels;
  };
  const Case cases[] = {
      {{0, 0}, 720, 1280, {0, 0}, {360, 640}},
      {{0, 0}, 720, 1280, {3.6f, 6.4f}, {720, 0}},        // top right corner of the view
      {{0, 0}, 1440, 1280, {-3.6f, -6.4f}, {360, 1280}},  // bottom left, beside the bar
      {{0, 10}, 360, 640, {0, 10}, {180, 320}},           // the camera moved up a floor
      {{1, 2}, 720, 1280, {2, 2}, {460, 640}},
  };
  for (const Case& c : cases) {
    g->transform().localPosition = {c.cameraAt.x, c.cameraAt.y, -10};
    // The scale is the viewport's height over 12.8 units, 100 pixels a unit at 1280. With the
    // camera at x 1, world x 2 lands at 360 + 1 * 100 = 460.
    Vector2 p = camera->WorldToScreenPoint(c.world, c.w, c.h);
    EXPECT_NEAR(p.x, c.pixels.x, 1e-3);
    EXPECT_NEAR(p.y, c.pixels.y, 1e-3);
    Vector2 back = camera->ScreenToWorldPoint(c.pixels, c.w, c.h);
    EXPECT_NEAR(back.x, c.world.x, 1e-4);
    EXPECT_NEAR(back.y, c.world.y, 1e-4);
  }
  g->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}
