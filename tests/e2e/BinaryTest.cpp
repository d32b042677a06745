/*
 * Starts the real program as a separate process and checks what a user can see of it: the exit
 * code, stdout, stderr, and the screenshots, logs and stored preferences it leaves behind. Every
 * run works inside the directory the fixture gives the test, mostly with its data path as the data
 * directory. Runs in one test that share data also share the store, so their order matters unless
 * the test removes it in between. In these checks 2 means the command line or an input was
 * refused, 1 that the game could not run or finish its work, and 0 success.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "BinaryRun.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferencesStore.h"

namespace fs = std::filesystem;

namespace {

TEST_F(BinaryTest, HelpAndVersion) {
  RunResult help = Run({"--help"});
  EXPECT_EQ(help.code, 0);
  // rfind with start 0 can only match at position 0, so a result of 0 means the output begins with
  // this text.
  EXPECT_EQ(help.out.rfind("usage: floorshot", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
  RunResult version = Run({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, std::string("floorshot ") + FLOORSHOT_VERSION + "\n");
}

TEST_F(BinaryTest, BadOptionsPrintTheProblemAndTheUsageAndExit2) {
  // Each case pairs the arguments with the whole first line expected on stderr.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--fly"}, "floorshot: unknown option '--fly'"},
      {{"--headless", "--seed", "many"}, "floorshot: --seed needs a whole number 0 or more, got 'many'"},
      {{"--frames", "3", "--seconds", "1"}, "floorshot: --frames and --seconds cannot be used together"},
      {{"--headless", "--seconds"}, "floorshot: --seconds needs a value"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(args.front());
    RunResult r = Run(args);
    EXPECT_EQ(r.code, 2);
    // The newline rules out extra words after the message and position 0 rules out anything
    // printed before it; the usage text may only follow.
    EXPECT_EQ(r.err.rfind(message + "\n", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("usage: floorshot"), std::string::npos);
    EXPECT_EQ(r.out, "");
  }
  // The directory "missing" is never created, so the log cannot be opened, and that counts as a
  // bad option.
  RunResult log = Run({"--headless", "--frames", "1", "--log", (dir / "missing" / "log.txt").string()});
  EXPECT_EQ(log.code, 2);
  EXPECT_NE(log.err.find("cannot use the log file"), std::string::npos) << log.err;
}

TEST_F(BinaryTest, BadInputLineNamesFileAndLineAndTheRunDoesNotStart) {
  const std::string script =
      Write("in.txt", "# play, then a wrong verb\n0.5 click btnPlay\n1.0 press btnRightShot\n");
  const std::string shot = (dir / "shot.png").string();
  RunResult r =
      Run({"--headless", "--seconds", "2", "--data-dir", data, "--input", script, "--screenshot", shot});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find(script + ":3: unknown verb 'press'"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(shot));
  // The fixture only names this directory without creating it, so finding it here would mean the
  // run had made it.
  EXPECT_FALSE(fs::exists(data)) << "nothing is touched before the input is good";
}

TEST_F(BinaryTest, HeadlessRunWritesTheScreenshot) {
  const fs::path last = dir / "last.png";
  const fs::path early = dir / "early.png";
  RunResult r = Run({"--headless", "--seconds", "2", "--data-dir", data, "--screenshot", last.string()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(PngSize(last), std::make_pair(720, 1280));
  // The "@0.02" suffix asks for the picture at that run time instead of at the end. 90 frames at
  // 1/60 s last 1.5 s, so the moment lies well inside the run.
  r = Run({"--headless", "--frames", "90", "--data-dir", data, "--screenshot", early.string() + "@0.02"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(PngSize(early), std::make_pair(720, 1280));
  EXPECT_NE(ReadFile(early), ReadFile(last)) << "the loading screen shows at 0.02 s, the main panel at 2 s";

  // The missing parent directories are not made for the picture. The run ends with 1, not with the
  // 2 of a bad option, and stderr names the path.
  const fs::path nowhere = dir / "no" / "such" / "dir" / "shot.png";
  r = Run({"--headless", "--frames", "3", "--data-dir", data, "--screenshot", nowhere.string()});
  EXPECT_EQ(r.code, 1) << "a screenshot not written is not a success";
  EXPECT_NE(r.err.find(nowhere.string()), std::string::npos) << r.err;
}

TEST_F(BinaryTest, PrintPrefsListsEveryKeySortedWithItsType) {
  {
    // The store is opened in the test process itself, so its log lines are silenced to keep the
    // test output readable. The block destroys the store before the program opens the same
    // directory.
    Log::SetQuiet(true);
    auto store = PreferencesStore::Open(data);
    // The keys are set out of order on purpose: PREF_GOLD goes in first and must come out last.
    store->SetInt("PREF_GOLD", 250);
    store->SetString("LAST_DATE", "2024-03-01");
    store->SetInt("A_FIRST", -3);
    // A real tab in a value would look like a column separator, so it has to be printed as a
    // backslash and a t.
    store->SetString("NOTE", "tab\there");
    Log::SetQuiet(false);
  }
  RunResult r = Run({"--data-dir", data, "--print-prefs"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "A_FIRST\tint\t-3\n"
            "LAST_DATE\tstring\t2024-03-01\n"
            "NOTE\tstring\ttab\\there\n"
            "PREF_GOLD\tint\t250\n");

  // A run of the game keeps the keys; an empty data directory prints nothing.
  EXPECT_EQ(Run({"--headless", "--frames", "5", "--data-dir", data}).code, 0);
  EXPECT_NE(Run({"--data-dir", data, "--print-prefs"}).out.find("PREF_GOLD\tint\t250\n"), std::string::npos);
  // A data directory that does not exist yet is an empty store, not an error.
  RunResult empty = Run({"--data-dir", (dir / "fresh").string(), "--print-prefs"});
  EXPECT_EQ(empty.code, 0);
  EXPECT_EQ(empty.out, "");
}

TEST_F(BinaryTest, SameSeedAndInputGiveTheSameLog) {
  const std::string script = Write("in.txt",
                                   "0.5 click btnPlay\n"
                                   "2 down btnRightShot\n"
                                   "2.6 up btnRightShot\n"
                                   "3 key Left down\n"
                                   "3.5 key Left up\n"
                                   "4 click NoSuchButton\n");
  // Each run on a fresh installation in the same place, at the same moment of the local clock.
  auto run = [&](const std::string& logName, const std::string& seed) {
    // Without this the second run would start from the preferences the first one stored, and the
    // logs could differ for that reason alone.
    fs::remove_all(data);
    const std::string log = (dir / logName).string();
    // Seed, script, length and clock are all fixed. Only the log's own name differs between the
    // runs, so the log text must not contain it.
    RunResult r = Run({"--headless", "--seed", seed, "--seconds", "5", "--data-dir", data, "--input", script,
                       "--log", log, "--clock", "2026-12-24 18:00:00"});
    EXPECT_EQ(r.code, 0) << r.err;
    return ReadFile(log);
  };
  const std::string first = run("a.log", "7");
  const std::string second = run("b.log", "7");
  EXPECT_EQ(first, second);
  // The click at 4 s falls inside the 5 s run. A button that is not there is logged with its
  // script line, and the run still ends with 0.
  EXPECT_NE(first.find(script + ":6: no active button named 'NoSuchButton'"), std::string::npos) << first;
  // The click on play started the first run of this installation.
  EXPECT_NE(Prefs(data).find("PREF_IS_FIRST_PLAY\tint\t0\n"), std::string::npos);
}

// Script times are run time: they go on while the game is paused, so a script can leave the pause panel.
TEST_F(BinaryTest, AnInputScriptGoesOnWhileTheGameIsPaused) {
  // The game is paused from 2 s on. Were the script held up by the pause, the lines at 3 s and 3.5
  // s would not be reached in this 4 s run.
  const std::string script = Write("pause.txt",
                                   "0.5 click btnPlay\n"
                                   "2 click btnPause\n"
                                   "3 click btnPauseHome\n"
                                   "3.5 click btnPauseHome\n");
  const std::string log = (dir / "pause.log").string();
  RunResult r = Run({"--headless", "--seconds", "4", "--data-dir", data, "--input", script, "--log", log});
  EXPECT_EQ(r.code, 0) << r.err;
  // The first Home was taken while paused and closed the panel, so the second finds no button.
  const std::string text = ReadFile(log);
  EXPECT_EQ(text.find(script + ":3: no active button"), std::string::npos) << text;
  EXPECT_NE(text.find(script + ":4: no active button named 'btnPauseHome'"), std::string::npos) << text;
}

// A window run needs a screen to show it on. Without one it ends at once with one line saying how to run
// headless, instead of playing invisibly into memory until someone kills it.
TEST_F(BinaryTest, WindowRunWithoutAUsableDisplayExits1WithOneLine) {
  // The label what goes into the failure trace, env is the list of changes for RunBinary, and
  // reason is the text that ties the error to this cause.
  struct Case {
    const char* what;
    std::vector<std::string> env;
    const char* reason;
  };
  // The first two cases also remove the variables they do not test, so that a working display or
  // driver set in the tester's environment cannot let the run start. The last two leave DISPLAY
  // alone: the driver by itself must be reason enough.
  const std::vector<Case> cases = {
      {"no display at all",
       {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
       "neither DISPLAY nor WAYLAND_DISPLAY"},
      {"a display that is not there",
       {"DISPLAY=:4711", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
       "DISPLAY=:4711"},
      {"the memory-only driver asked for", {"SDL_VIDEODRIVER=offscreen"}, "SDL_VIDEODRIVER=offscreen"},
      {"the dummy driver asked for", {"SDL_VIDEODRIVER=dummy"}, "SDL_VIDEODRIVER=dummy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // --seconds bounds the run should the game start anyway.
    RunResult r = RunBinary(dir, {"--seconds", "1", "--data-dir", data}, c.env);
    EXPECT_EQ(r.code, 1);
    std::vector<std::string> errorLines;
    // Collects the text from each "error: " to the end of its line. The ++at steps past the match
    // just found, or the same one would be found again. On a last line without a newline the
    // length becomes huge and substr cuts it at the end of the text.
    for (size_t at = 0; (at = r.err.find("error: ", at)) != std::string::npos; ++at)
      errorLines.push_back(r.err.substr(at, r.err.find('\n', at) - at));
    // An ASSERT, because the checks below read errorLines[0].
    ASSERT_EQ(errorLines.size(), 1u) << r.err;
    EXPECT_NE(errorLines[0].find("No display"), std::string::npos) << errorLines[0];
    EXPECT_NE(errorLines[0].find(c.reason), std::string::npos) << errorLines[0];
    EXPECT_NE(errorLines[0].find("--headless"), std::string::npos) << errorLines[0];
  }
}

}  // namespace

namespace {
// --frame-cpu: a line a frame, its run time (1/60 s apart headless) and the main thread's CPU of it; a
// file that cannot be written stops the run before it starts.
TEST_F(BinaryTest, FrameCpuWritesALineAFrameWithItsRunTimeAndCpu) {
  const fs::path file = dir / "frame-cpu.txt";
  RunResult r = Run({"--headless", "--frames", "90", "--data-dir", data, "--frame-cpu", file.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream lines(ReadFile(file));
  double seconds = 0, cpu = 0, total = 0;
  int frames = 0;
  for (std::string line; std::getline(lines, line); ++frames) {
    std::istringstream fields(line);
    ASSERT_TRUE(fields >> seconds >> cpu) << line;
    // Frames count from 0 here, so the first line is expected at 1/60 s and the 90th at 1.5 s. The
    // 1 ms tolerance is far below the 16.7 ms of a frame, so a skipped or doubled frame shows.
    EXPECT_NEAR(seconds, (frames + 1) / 60.0, 1e-3) << line;
    EXPECT_GE(cpu, 0) << line;
    total += cpu;
  }
  EXPECT_EQ(frames, 90);
  // A single frame may measure as 0, so only the sum has to be above it.
  EXPECT_GT(total, 0) << "building and starting the game scene takes CPU";

  RunResult bad =
      Run({"--headless", "--frames", "1", "--data-dir", data, "--frame-cpu", "/nonexistent/f.txt"});
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("floorshot: cannot write the frame CPU file '/nonexistent/f.txt'"),
            std::string::npos)
      << bad.err;
}
}  // namespace
