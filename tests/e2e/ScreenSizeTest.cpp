/*
 * Runs the game binary headless with different --size and --safe-area flags and checks what it
 * leaves behind. The first test takes the run without screen flags as the baseline, then compares
 * the log and store of each later run with it as exact text. The second gives one bad flag per run
 * and expects exit code 2 with the reason on stderr.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BinaryRun.h"

namespace fs = std::filesystem;

namespace {

// What is shown never changes what the game does: the same seed plays the same run, to the same log
// and the same store, on a 9:16 frame, a taller one with a phone's insets, a 9:21 one and a wider one;
// each frame is as large as asked.
TEST_F(BinaryTest, TheScreensSizeAndSafeAreaNeverChangeTheGame) {
  // A row is either empty or starts with --size and its value, because the expected picture size
  // below is read from index 1.
  const std::vector<std::vector<std::string>> screens = {
      {},
      {"--size", "720x1560", "--safe-area", "60,0,40,0"},
      {"--size", "720x1680"},
      {"--size", "1080x1280", "--safe-area", "0,30,0,30"},
  };
  std::string firstLog, firstStore;
  for (size_t i = 0; i < screens.size(); ++i) {
    SCOPED_TRACE("screen " + std::to_string(i));
    // The same store path in every run: the log names it.
    fs::remove_all(data);
    const std::string log = (dir / ("run" + std::to_string(i) + ".log")).string();
    const std::string shot = (dir / ("run" + std::to_string(i) + ".png")).string();
    // Seed, length and clock are the same for each row, so only the output paths and the appended
    // screen flags differ.
    std::vector<std::string> args = {"--headless",   "--autoplay",
                                     "--seed",       "1",
                                     "--seconds",    "70",
                                     "--data-dir",   data,
                                     "--log",        log,
                                     "--screenshot", shot + "@40",
                                     "--clock",      "2026-12-24 18:00:00"};
    args.insert(args.end(), screens[i].begin(), screens[i].end());
    const RunResult r = Run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string runLog = ReadFile(log);
    const std::string store = Prefs(data);
    // std::stoi stops at the first non-digit: "720x1560" gives 720, and the text after the 'x'
    // gives 1560. An empty row expects 720x1280.
    const std::pair<int, int> expected =
        screens[i].empty() ? std::make_pair(720, 1280)
                           : std::make_pair(std::stoi(screens[i][1]),
                                            std::stoi(screens[i][1].substr(screens[i][1].find('x') + 1)));
    EXPECT_EQ(PngSize(shot), expected);
    // The baseline has to contain a won level, or logs that match because little happened would
    // pass.
    if (i == 0) {
      EXPECT_NE(runLog.find("Level finished WIN\n"), std::string::npos) << runLog;
      firstLog = runLog;
      firstStore = store;
    } else {
      EXPECT_EQ(runLog, firstLog);
      EXPECT_EQ(store, firstStore);
    }
  }
}

TEST_F(BinaryTest, ABadSizeOrSafeAreaIsRefusedWithWhatWasWrong) {
  // Malformed and out-of-range values are both covered: 10x10 parses but is below 90x160, and a
  // bottom inset of 500 exceeds 400.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--size", "720"}, "--size needs WIDTHxHEIGHT in pixels (90x160 to 4096x4096), got '720'"},
      {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT in pixels (90x160 to 4096x4096), got '10x10'"},
      {{"--size", "720x-1"}, "got '720x-1'"},
      {{"--safe-area", "1,2,3"},
       "--safe-area needs TOP,RIGHT,BOTTOM,LEFT in canvas units (each 0 to 400), got '1,2,3'"},
      {{"--safe-area", "0,0,-5,0"}, "got '0,0,-5,0'"},
      {{"--safe-area", "0,0,500,0"}, "got '0,0,500,0'"},
      {{"--safe-area", "a,b,c,d"}, "got 'a,b,c,d'"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    std::vector<std::string> all = {"--headless", "--frames", "1", "--data-dir", data};
    all.insert(all.end(), args.begin(), args.end());
    const RunResult r = Run(all);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
}

}  // namespace
