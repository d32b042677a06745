#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The diagnostic log: one line per message on stderr (and in a file with --log), never shown to the player.
// A line is "<text>", "warning: <text>" or "error: <text>": it ends with the exact text given, so tests
// and tools can match it (a line break inside the text is written as \n to keep it one line).
// Safe to call from any thread; History() is for the main thread of a test.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  struct Line {
    Level level;
    std::string text;  // without prefix
  };

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);

  // Also append lines to this file; empty path stops it. Returns false, with the reason in `why`, when
  // the file cannot be opened or is neither a regular file nor a terminal (a pipe, a device, a folder).
  static bool SetFile(const std::string& path, std::string* why = nullptr);
  // A write to the file failed since it was set (one error line on stderr told it; the file was closed).
  static bool FileWriteFailed();
  // Silence stderr (tests); lines are still kept in the history and written to the file.
  static void SetQuiet(bool quiet);
  static bool quiet();
  // Every line logged since the last ClearHistory, without prefix, for tests.
  static const std::vector<std::string>& History();
  static void ClearHistory();
  static bool Contains(std::string_view text);
  static int Count(std::string_view text);
  // The history with each line's level.
  static std::vector<Line> Lines();
  // Every warning and error line since the last call, oldest first; ClearHistory does not drop them.
  // The test support reads them after each test to fail the ones that logged a line they did not expect.
  static std::vector<Line> TakeWarningsAndErrors();
};
