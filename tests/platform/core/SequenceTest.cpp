#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {
class Stepper : public Component {
 public:
  std::vector<std::string> log;
  Sequence Run() {
    log.push_back("first");
    co_await WaitForSeconds(0.5f);
    log.push_back("after wait");
    co_await NextFrame();
    log.push_back("next frame");
    co_await Inner();
    log.push_back("after inner");
  }
  Sequence Inner() {
    log.push_back("inner");
    co_await NextFrame();
    log.push_back("inner done");
  }
};
}  // namespace

TEST(Sequence, RunsFirstStepInsideStartThenWaits) {
  Scene scene;
  auto* s = scene.CreateObject("a")->AddComponent<Stepper>();
  s->StartSequence("Run", s->Run());
  ASSERT_EQ(s->log, std::vector<std::string>{"first"});
  for (int i = 0; i < 29; ++i) scene.Frame(1.0f / 60);
  EXPECT_EQ(s->log.size(), 1u);
  scene.Frame(1.0f / 60);
  EXPECT_EQ(s->log.back(), "after wait");
  scene.Frame(1.0f / 60);
  EXPECT_EQ(s->log.back(), "inner");
  scene.Frame(1.0f / 60);
  EXPECT_EQ(s->log.back(), "after inner");
  EXPECT_FALSE(s->IsSequenceRunning("Run"));
}
