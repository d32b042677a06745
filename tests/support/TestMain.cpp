#include <gtest/gtest.h>

#include <cstdlib>

#include "support/LogExpectations.h"
#include "support/ProcessStateCheck.h"

int main(int argc, char** argv) {
  // Tests never open a window or an audio device.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  // End-of-test events run in reverse order: this check runs before the printer reports the test.
  ::testing::UnitTest::GetInstance()->listeners().Append(new LogExpectations);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateCheck);
  return RUN_ALL_TESTS();
}
