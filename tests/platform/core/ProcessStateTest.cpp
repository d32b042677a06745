/*
 * Checks that state kept in statics is noticed and put back between tests. A component that
 * registers itself and never clears its instance, together with the never-sleep flag, serves as
 * the leftover state. One test lets both leak and runs the end-of-test check by hand, which must
 * name and reset them; the other shows that a TestScene takes back what was set during its life
 * and leaves what was set before it.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/ProcessState.h"
#include "platform/core/SingleInstance.h"
#include "platform/services/ScreenSleep.h"
#include "support/ProcessStateCheck.h"
#include "support/TestScene.h"

namespace {
// A manager that forgets to clear its instance when it goes.
struct Keeper : Component, SingleInstance<Keeper> {
  void Awake() override { RegisterInstance(); }
};

bool Names(const std::string& piece) {
  const std::vector<std::string> changed = ProcessState::Changed();
  return std::find(changed.begin(), changed.end(), piece) != changed.end();
}

// The check TestMain runs after every test, run by hand: the failures it reports.
std::string CheckNow() {
  testing::TestPartResultArray failures;
  {
    // The reporter diverts failures only while it lives, so the check's failures land in the array
    // instead of failing this test.
    testing::ScopedFakeTestPartResultReporter capture(&failures);
    ProcessStateCheck check;
    check.OnTestEnd(*testing::UnitTest::GetInstance()->current_test_info());
  }
  std::string messages;
  for (int i = 0; i < failures.size(); ++i)
    messages += std::string(failures.GetTestPartResult(i).message()) + "\n";
  return messages;
}

TEST(ProcessState, OneResetPutsBackTheStaticsAndTheInstancesAndTheCheckNamesWhatATestLeft) {
  {
    Scene scene("Leaky");
    scene.CreateObject("Keeper")->AddComponent<Keeper>();
  }
  ScreenSleep::SetNeverSleep(true);
  // The scene has ended by now, so the pointer is only compared, never followed.
  ASSERT_NE(Keeper::instance, nullptr);
  EXPECT_TRUE(Names("(anonymous namespace)::Keeper::instance"));
  EXPECT_TRUE(Names("ScreenSleep never-sleep"));
  const std::string failures = CheckNow();
  for (const char* piece : {"(anonymous namespace)::Keeper::instance", "ScreenSleep never-sleep"})
    EXPECT_NE(failures.find(std::string("left process-wide state changed: ") + piece), std::string::npos)
        << failures;
  EXPECT_EQ(Keeper::instance, nullptr) << "the check resets what it found";
  EXPECT_FALSE(ScreenSleep::neverSleep());
  EXPECT_TRUE(ProcessState::Changed().empty());
}

TEST(ProcessState, ATestWorldTakesWhatItsGameSetWithItButNotWhatTheTestSetUpAroundIt) {
  ScreenSleep::SetNeverSleep(true);
  {
    TestScene t;
    t->CreateObject("Keeper")->AddComponent<Keeper>();
  }
  EXPECT_EQ(Keeper::instance, nullptr) << "the world's end forgets the instance its manager kept";
  EXPECT_TRUE(ScreenSleep::neverSleep()) << "set up by the test, not by the game";
  // Put back by hand, or the check after this test would report it.
  ScreenSleep::SetNeverSleep(false);
}
}  // namespace
