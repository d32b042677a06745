#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>

namespace {
struct LogState {
  std::mutex mutex;  // the one engine call allowed from any thread (a library callback, a worker)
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
  std::lock_guard<std::mutex> lock(s.mutex);
  // History is bounded so a long headless run cannot grow without end.
  if (s.history.size() >= 100000) s.history.erase(s.history.begin(), s.history.begin() + 50000);
  s.history.emplace_back(text);
  // One message, one line: line breaks inside the text are written as "\n" (the history keeps them).
  std::string line;
  line.reserve(level.size() + text.size() + 1);
  line.append(level);
  for (char ch : text) {
    if (ch == '\n')
      line.append("\\n");
    else if (ch == '\r')
      line.append("\\r");
    else
      line.push_back(ch);
  }
  line.push_back('\n');
  // One write per line, so lines of other processes sharing stderr never interleave inside one.
  if (!s.quiet) std::fwrite(line.data(), 1, line.size(), stderr);
  if (s.file) *s.file << line << std::flush;
}
}  // namespace

void Log::Info(std::string_view text) {
  Write("", text);
}
void Log::Warning(std::string_view text) {
  Write("warning: ", text);
}
void Log::Error(std::string_view text) {
  Write("error: ", text);
}

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.file.reset();
  if (path.empty()) return true;
  auto f = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!*f) return false;
  s.file = std::move(f);
  return true;
}

void Log::SetQuiet(bool quiet) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().quiet = quiet;
}
const std::vector<std::string>& Log::History() {
  return State().history;
}
void Log::ClearHistory() {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().history.clear();
}
bool Log::quiet() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().quiet;
}

bool Log::Contains(std::string_view text) {
  return Count(text) > 0;
}

int Log::Count(std::string_view text) {
  std::lock_guard<std::mutex> lock(State().mutex);
  int n = 0;
  for (const auto& line : State().history)
    if (line == text) ++n;
  return n;
}
