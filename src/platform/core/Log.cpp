#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace {
struct LogState {
  bool quiet = false;
  std::unique_ptr<std::ofstream> file;
  std::vector<std::string> history;
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(std::string_view level, std::string_view text) {
  LogState& s = State();
  // History is bounded so a long headless run cannot grow without end.
  if (s.history.size() >= 100000) s.history.erase(s.history.begin(), s.history.begin() + 50000);
  s.history.emplace_back(text);
  std::string line;
  line.reserve(level.size() + text.size() + 1);
  line.append(level).append(text);
  if (!s.quiet) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file) *s.file << line << '\n' << std::flush;
}
}  // namespace

void Log::Info(std::string_view text) { Write("", text); }
void Log::Warning(std::string_view text) { Write("warning: ", text); }
void Log::Error(std::string_view text) { Write("error: ", text); }

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  s.file.reset();
  if (path.empty()) return true;
  auto f = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!*f) return false;
  s.file = std::move(f);
  return true;
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }
const std::vector<std::string>& Log::History() { return State().history; }
void Log::ClearHistory() { State().history.clear(); }

bool Log::Contains(std::string_view text) { return Count(text) > 0; }

int Log::Count(std::string_view text) {
  int n = 0;
  for (const auto& line : State().history)
    if (line == text) ++n;
  return n;
}
