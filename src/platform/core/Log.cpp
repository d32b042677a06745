#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>

namespace {
struct LogState {
  std::mutex mutex;  // the one engine call allowed from any thread (a library callback, a worker)
  bool quiet = false;
  int file = -1;  // the --log file, opened for appending
  std::string filePath;
  bool fileFailed = false;
  std::vector<std::string> history;
  std::vector<Log::Level> levels;   // one per history line
  std::vector<Log::Line> problems;  // warnings and errors not yet taken
};

// Bounded so a long headless run cannot grow without end: the older half goes.
template <typename T>
void Bound(std::vector<T>& lines) {
  if (lines.size() >= 100000) lines.erase(lines.begin(), lines.begin() + 50000);
}

LogState& State() {
  static LogState state;
  return state;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void CloseFile(LogState& s) {
  if (s.file >= 0) ::close(s.file);
  s.file = -1;
  s.filePath.clear();
}

std::string_view Prefix(Log::Level level) {
  switch (level) {
    case Log::Level::Warning:
      return "warning: ";
    case Log::Level::Error:
      return "error: ";
    case Log::Level::Info:
      break;
  }
  return "";
}

void Write(Log::Level lineLevel, std::string_view text) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Bound(s.history);
  Bound(s.levels);
  s.history.emplace_back(text);
  s.levels.push_back(lineLevel);
  if (lineLevel != Log::Level::Info) {
    Bound(s.problems);
    s.problems.push_back({lineLevel, std::string(text)});
  }
  const std::string_view level = Prefix(lineLevel);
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
  if (s.file >= 0 && !WriteAll(s.file, line)) {
    // Told once, on stderr only: the file stops here, the run goes on and ends with exit code 1.
    const std::string why = "error: the log file " + s.filePath + " cannot be written (" +
                            std::strerror(errno) + "); the lines after this one are not in it\n";
    ::close(s.file);
    s.file = -1;
    s.fileFailed = true;
    std::fwrite(why.data(), 1, why.size(), stderr);
  }
}
}  // namespace

void Log::Info(std::string_view text) {
  Write(Level::Info, text);
}
void Log::Warning(std::string_view text) {
  Write(Level::Warning, text);
}
void Log::Error(std::string_view text) {
  Write(Level::Error, text);
}

bool Log::SetFile(const std::string& path, std::string* why) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  CloseFile(s);
  s.fileFailed = false;
  if (path.empty()) return true;
  // Opened without waiting: a pipe nobody reads fails at once instead of hanging the start.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (why) *why = std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || ::isatty(fd))) {
    ::close(fd);
    if (why) *why = "not a regular file or a terminal";
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  s.file = fd;
  s.filePath = path;
  return true;
}

bool Log::FileWriteFailed() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().fileFailed;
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
  State().levels.clear();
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

std::vector<Log::Line> Log::Lines() {
  std::lock_guard<std::mutex> lock(State().mutex);
  const LogState& s = State();
  std::vector<Line> lines;
  lines.reserve(s.history.size());
  for (size_t i = 0; i < s.history.size(); ++i) lines.push_back({s.levels[i], s.history[i]});
  return lines;
}

std::vector<Log::Line> Log::TakeWarningsAndErrors() {
  std::lock_guard<std::mutex> lock(State().mutex);
  std::vector<Line> taken;
  taken.swap(State().problems);
  return taken;
}
