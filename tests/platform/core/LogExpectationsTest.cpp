#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/LogExpectations.h"

namespace {
// The check TestMain runs after every test, run here by hand in the middle of one (EXPECT_NONFATAL_FAILURE
// takes no locals, hence the static).
void CheckNow() {
  static LogExpectations check;
  check.OnTestEnd(*testing::UnitTest::GetInstance()->current_test_info());
}

TEST(LogExpectations, UnclaimedLinesAndClaimsThatNeverMatchFailTheTest) {
  const bool wasQuiet = Log::quiet();
  Log::SetQuiet(true);
  Log::Info("an ordinary line");
  Log::Warning("stray warning");
  EXPECT_NONFATAL_FAILURE(CheckNow(), "unexpected warning line: \"stray warning\"");

  ExpectLogError("never logged");
  EXPECT_NONFATAL_FAILURE(CheckNow(), "expected error line \"never logged\" was never logged");

  ExpectLogError("disk full");  // a warning of the same text is not the claimed error
  Log::Warning("disk full");
  Log::Error("disk full");
  EXPECT_NONFATAL_FAILURE(CheckNow(), "unexpected warning line: \"disk full\"");

  ExpectLogWarningStartingWith("Store /tmp/");
  ExpectLogError("lost");
  Log::Warning("Store /tmp/a: slow");
  Log::Warning("Store /tmp/b: slow");
  Log::Error("lost");
  Log::Error("lost");
  CheckNow();  // each claim covers every line it matches
  Log::SetQuiet(wasQuiet);
}
}  // namespace
