/*
 * Checks the clock that a scene advances: how a real frame time becomes unscaled and scaled time,
 * and how scaled time is cut into fixed physics steps. The clock is static, so the tests set the
 * time scale after creating their scene, and one test checks that a new scene puts the settings
 * back to their defaults. The last test covers the stepping helpers that other tests rely on to
 * pass time.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/TestScene.h"

namespace {
class StepCounter : public Component {
 public:
  int fixedSteps = 0;
  // Starts at a value no frame produces, so a callback that never ran cannot pass for a delta of
  // zero.
  float fixedDelta = -1;
  float frameDelta = -1;
  void FixedUpdate() override {
    ++fixedSteps;
    // The same static reads as the fixed step here and as the scaled frame time in Update.
    fixedDelta = Time::deltaTime;
  }
  void Update() override { frameDelta = Time::deltaTime; }
};
}  // namespace

TEST(Time, FrameTimeIsCappedAndScaled) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    // The real time is capped first, then scaled and capped again: 0.3 s at scale 2 stays 0.3
    // unscaled, but its 0.6 scaled seconds become 1/3.
    float real, timeScale;
    float unscaled, scaled;
  } cases[] = {
      {1.0f / 60, 1, 1.0f / 60, 1.0f / 60},
      {1.0f, 1, 1.0f / 3, 1.0f / 3},  // a stall counts as a third of a second
      {0.1f, 0, 0.1f, 0},             // paused
      {0.1f, 0.5f, 0.1f, 0.05f},
      {0.3f, 2, 0.3f, 1.0f / 3},  // scaled time is capped as well
      {-1, 1, 0, 0},
      {nan, 1, 0, 0},
      {inf, 1, 1.0f / 3, 1.0f / 3},
      {0.1f, -1, 0.1f, 0},  // a negative scale reads as paused
      {0.1f, nan, 0.1f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.real << " at scale " << c.timeScale);
    TestScene t;
    Time::timeScale = c.timeScale;
    double before = Time::time;
    t->Frame(c.real);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, c.unscaled);
    EXPECT_FLOAT_EQ(Time::deltaTime, c.scaled);
    EXPECT_NEAR(Time::time - before, c.scaled, 1e-7);
    EXPECT_EQ(Time::frameCount, 1u);
  }
}

TEST(Time, PhysicsRunsInFixedStepsOfScaledTime) {
  struct Case {
    const char* name;
    int frames;
    float frameSeconds, timeScale;
    // Steps are whole multiples of 0.02 s: a long frame capped at 1/3 s holds 16.67 of them, so 16
    // run.
    int steps;
  } cases[] = {
      {"one second at 60 fps", 60, 1.0f / 60, 1, 50},
      {"one second at 30 fps", 30, 1.0f / 30, 1, 50},
      {"paused", 60, 1.0f / 60, 0, 0},
      {"half speed", 60, 1.0f / 60, 0.5f, 25},
      {"one long frame", 1, 1.0f, 1, 16},  // capped at 1/3 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestScene t;
    auto* counter = t->CreateObject("c")->AddComponent<StepCounter>();
    Time::timeScale = c.timeScale;
    for (int i = 0; i < c.frames; ++i) t->Frame(c.frameSeconds);
    EXPECT_EQ(counter->fixedSteps, c.steps);
    if (c.steps > 0) {
      EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);  // read inside a physics step
    }
    EXPECT_FLOAT_EQ(counter->frameDelta, std::min(c.frameSeconds, 1.0f / 3) * c.timeScale);
  }
}

TEST(Time, ANewWorldStartsFromZero) {
  {
    TestScene t;
    Time::timeScale = 0.25f;
    Time::fixedDeltaTime = 0.01f;
    t.StepFrames(10);
  }
  // Constructing a scene is enough to reset the clock; no frame has run when the values are read.
  Scene scene;
  EXPECT_EQ(Time::time, 0);
  EXPECT_EQ(Time::frameCount, 0u);
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
  EXPECT_FLOAT_EQ(Time::maximumDeltaTime, 1.0f / 3);
}

TEST(TestScene, StepsWholeFramesOfASixtiethOfASecond) {
  TestScene t;
  EXPECT_EQ(t.StepSeconds(0.5f), 30);
  EXPECT_EQ(t.StepSeconds(1.0f), 60);
  // A part of a frame is rounded up to a whole one, while zero seconds run none. The counts 30,
  // 60, 1 and 0 add up to the 91 frames checked below.
  EXPECT_EQ(t.StepSeconds(0.01f), 1);
  EXPECT_EQ(t.StepSeconds(0), 0);
  EXPECT_EQ(Time::frameCount, 91u);
  EXPECT_NEAR(Time::time, 91.0 / 60, 1e-5);
  int frames = 0;
  EXPECT_TRUE(t.StepUntil([&] { return ++frames > 3; }));
  // A condition that never holds makes the wait give up and return false.
  EXPECT_FALSE(t.StepUntil([] { return false; }, 2));
}
