#pragma once

#include <string>

#include "SessionVerifier.h"

// Verifies a record by running `program --verify FILE` in a child process and reading the JSON line it
// prints (exit 0: replayed, 3: does not match). A fresh process per record is the reset of the game's
// process-wide state between records; a replay that runs past timeoutS is killed.
class CommandVerifier : public SessionVerifier {
 public:
  CommandVerifier(std::string program, int timeoutS) : program_(std::move(program)), timeoutS_(timeoutS) {}
  Result Verify(const std::string& record) override;

 private:
  std::string program_;
  int timeoutS_;
};
