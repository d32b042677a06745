/*
 * Checks the warnings and errors a test logs against the claims it made. The Expect functions
 * append to one shared list and nothing is compared until the test ends, so a claim may come
 * before or after its line. Then each unclaimed line and each unmatched claim adds a failure.
 */
#include "support/LogExpectations.h"

#include "platform/core/Log.h"

namespace {
struct Claim {
  Log::Level level;
  std::string text;
  bool prefix;  // matches lines that start with text
  int matched = 0;
};

// The running test's claims (tests run one at a time on the main thread).
std::vector<Claim>& Claims() {
  static std::vector<Claim> claims;
  return claims;
}

void Add(Log::Level level, std::string_view text, bool prefix) {
  Claims().push_back({level, std::string(text), prefix});
}

bool Matches(const Claim& claim, const Log::Line& line) {
  if (claim.level != line.level) return false;
  // substr stops at the end of a line shorter than the claim, so "Score" compares unequal to the
  // prefix "Score table: ".
  if (claim.prefix) return std::string_view(line.text).substr(0, claim.text.size()) == claim.text;
  return line.text == claim.text;
}

const char* LevelName(Log::Level level) {
  return level == Log::Level::Error ? "error" : "warning";
}
}  // namespace

void ExpectLogError(std::string_view text) {
  Add(Log::Level::Error, text, false);
}
void ExpectLogWarning(std::string_view text) {
  Add(Log::Level::Warning, text, false);
}
void ExpectLogErrorStartingWith(std::string_view prefix) {
  Add(Log::Level::Error, prefix, true);
}
void ExpectLogWarningStartingWith(std::string_view prefix) {
  Add(Log::Level::Warning, prefix, true);
}

void LogExpectations::OnTestStart(const ::testing::TestInfo&) {
  Claims().clear();
  // Called only to discard what was logged before the test, so the result is dropped.
  Log::TakeWarningsAndErrors();
}

void LogExpectations::OnTestEnd(const ::testing::TestInfo&) {
  std::vector<Claim>& claims = Claims();
  for (const Log::Line& line : Log::TakeWarningsAndErrors()) {
    bool claimed = false;
    // The loop has no early exit: a line counts for every claim it fits, so an exact and a prefix
    // claim can both be met by one line.
    for (Claim& claim : claims)
      if (Matches(claim, line)) {
        ++claim.matched;
        claimed = true;
      }
    if (!claimed)
      ADD_FAILURE() << "unexpected " << LevelName(line.level) << " line: \"" << line.text
                    << "\" (claim it with ExpectLog"
                    << (line.level == Log::Level::Error ? "Error" : "Warning") << " if the test means it)";
  }
  for (const Claim& claim : claims)
    if (claim.matched == 0)
      ADD_FAILURE() << "expected " << LevelName(claim.level) << " line "
                    << (claim.prefix ? "starting with " : "") << "\"" << claim.text << "\" was never logged";
  claims.clear();
}
