/*
 * Resets process-wide state around each test and adds one failure for each piece still changed at
 * its end, read before the second reset would hide it.
 */
#include "support/ProcessStateCheck.h"

#include "platform/core/ProcessState.h"

void ProcessStateCheck::OnTestStart(const ::testing::TestInfo&) {
  ProcessState::Reset();
}

void ProcessStateCheck::OnTestEnd(const ::testing::TestInfo&) {
  for (const std::string& piece : ProcessState::Changed())
    ADD_FAILURE() << "the test left process-wide state changed: " << piece
                  << " (a test world puts it back when it goes; put back what the test set by hand)";
  ProcessState::Reset();  // the next test starts clean whatever this one did
}
