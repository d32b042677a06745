#pragma once

#include <memory>

#include "SessionVerifier.h"

// Verifies records with the game's own simulation linked into this process (the game's record verifier,
// headless: no window, no sound, no data directory). The content is loaded once; the game puts its
// process-wide state back after every record, and this process verifies one record at a time.
class InProcessVerifier : public SessionVerifier {
 public:
  InProcessVerifier();
  ~InProcessVerifier() override;
  // False (with the error) when the game's content did not load: nothing can be verified.
  bool Ready(std::string& error) const;
  Result Verify(const std::string& record) override;

 private:
  struct Game;
  std::unique_ptr<Game> game_;
};
