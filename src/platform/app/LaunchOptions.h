#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/DateTime.h"
#include "platform/ui/SafeArea.h"

// What one start of the program was asked to do, as read from its command line (docs/app.md).
// Empty strings and empty optionals mean "not given".
struct LaunchOptions {
  bool headless = false;               // no window, no audio device, fixed 1/60 s frames as fast as possible
  std::string dataDir;                 // where the preferences store lives; empty: the platform default
  std::string contentDir;              // authored content read from here instead of the embedded copy
  std::optional<uint64_t> seed;        // seeds the one random source; once the app runs, the run's seed
                                       // (given, drawn at launch, or the replayed record's)
  std::optional<int64_t> frames;       // run exactly this many frames (>= 1)
  std::optional<double> seconds;       // run this many seconds (> 0); never together with frames
  std::string inputFile;               // scripted input events, see InputScript
  bool autoplay = false;               // the game plays a run by itself
  bool autoplayHuman = false;          // ... with a person's limits (--autoplay=human), not frame-perfect
  std::string ads;                     // how the video ad stand-in answers (RewardedAdService); empty: normal
  std::string screenshotFile;          // PNG written from one rendered frame
  std::optional<double> screenshotAt;  // game seconds of that frame; empty: the last frame
  // --screenshot-on: the screenshot's frame follows an event instead: the first log line equal to
  // screenshotOnLog, or the first frame in which the object screenshotOnShown is shown; then
  // screenshotOnDelay more seconds of run time.
  std::string screenshotOnLog;
  std::string screenshotOnShown;
  double screenshotOnDelay = 0;
  std::string logFile;               // log lines also appended here
  std::string gamesService;          // how the games-service stand-in answers (GamesService); empty: normal
  std::string board;                 // the shared board's address, "http://host:port" (--board); empty: none
  std::optional<DateTime> clock;     // the local clock starts at this moment (--clock)
  std::string recordFile;            // the session record also goes here (--record)
  std::string frameCpuFile;          // each frame's run time and main-thread CPU go here (--frame-cpu)
  std::string replayFile;            // shows this record instead of playing (--replay)
  std::string verifyFile;            // replays this record headless and reports (--verify)
  bool recordSession = true;         // false only for benchmarks that measure what recording costs
  int width = 0, height = 0;         // --size: the window's or headless frame's pixels; 0: the default
  std::optional<SafeArea> safeArea;  // --safe-area T,R,B,L in canvas units; empty: none (or the page's)
  bool printPrefs = false;           // print the store's keys and exit
  bool help = false;
  bool version = false;
};
