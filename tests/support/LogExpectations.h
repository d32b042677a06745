#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// A test fails when it logs a warning or error line it did not claim. A test that provokes such a line
// on purpose claims it, before or after the act, with the line's exact text (as Log::Contains matches):
//
//   ExpectLogError("Preferences store /tmp/x: the file is empty");
//   ExpectLogWarning("Content: level 37 is beyond the last level");
//
// or, for a line whose tail varies (a path, a system message), with its beginning:
//
//   ExpectLogErrorStartingWith("Score table: ");
//
// A claim covers every line it matches during the test, and fails the test when nothing matched it by
// the test's end, so claims cannot go stale. Lines logged outside tests (static set-up) are not checked.
void ExpectLogError(std::string_view text);
void ExpectLogWarning(std::string_view text);
void ExpectLogErrorStartingWith(std::string_view prefix);
void ExpectLogWarningStartingWith(std::string_view prefix);

// The listener TestMain installs: it forgets the lines before each test and checks them after it.
class LogExpectations : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& test) override;
  void OnTestEnd(const ::testing::TestInfo& test) override;
};
