#pragma once

#include <gtest/gtest.h>

// The listener TestMain installs: every test starts from the process-wide state of a fresh process
// (ProcessState::Reset), and a test that leaves a piece of it changed (a manager's instance, a static
// the game keeps) fails, naming the piece. Test worlds (TestScene) put it back when they go; a test that
// changes a static by hand puts it back itself.
class ProcessStateCheck : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& test) override;
  void OnTestEnd(const ::testing::TestInfo& test) override;
};
