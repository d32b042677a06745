#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/storage/PreferencesStore.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

struct RunResult {
  int code = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the real binary with args; stdout and stderr are collected through files in dir.
RunResult RunBinary(const fs::path& dir, const std::vector<std::string>& args) {
  const fs::path outPath = dir / "stdout.txt";
  const fs::path errPath = dir / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> all = {FLOORSHOT_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  RunResult result;
  if (posix_spawn(&pid, FLOORSHOT_BINARY, &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

// PNG width and height from the IHDR chunk; {0, 0} when the file is not a PNG.
std::pair<int, int> PngSize(const fs::path& path) {
  const std::string bytes = ReadFile(path);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be32 = [&](size_t at) {
    int v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

class BinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("floorshot_e2e_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    data = (dir / "data").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  RunResult Run(const std::vector<std::string>& args) { return RunBinary(dir, args); }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  fs::path dir;
  std::string data;
};

TEST_F(BinaryTest, HelpAndVersion) {
  RunResult help = Run({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.rfind("usage: floorshot", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
  RunResult version = Run({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, std::string("floorshot ") + FLOORSHOT_VERSION + "\n");
}

TEST_F(BinaryTest, BadOptionsPrintTheProblemAndTheUsageAndExit2) {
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
    EXPECT_EQ(r.err.rfind(message + "\n", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("usage: floorshot"), std::string::npos);
    EXPECT_EQ(r.out, "");
  }
  RunResult log = Run({"--headless", "--frames", "1", "--log", (dir / "missing" / "log.txt").string()});
  EXPECT_EQ(log.code, 2);
  EXPECT_NE(log.err.find("cannot open the log file"), std::string::npos) << log.err;
}

TEST_F(BinaryTest, BadInputLineNamesFileAndLineAndTheRunDoesNotStart) {
  const std::string script = Write("in.txt", "# two clicks\n0.5 click ButtonSound\n1.0 press ButtonSound\n");
  const std::string shot = (dir / "shot.png").string();
  RunResult r =
      Run({"--headless", "--seconds", "2", "--data-dir", data, "--input", script, "--screenshot", shot});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find(script + ":3: unknown verb 'press'"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(shot));
  EXPECT_FALSE(fs::exists(data)) << "nothing is touched before the input is good";
}

TEST_F(BinaryTest, HeadlessRunWritesTheScreenshot) {
  const fs::path last = dir / "last.png";
  const fs::path early = dir / "early.png";
  RunResult r = Run({"--headless", "--seconds", "2", "--data-dir", data, "--screenshot", last.string()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(PngSize(last), std::make_pair(720, 1280));
  r = Run({"--headless", "--frames", "90", "--data-dir", data, "--screenshot", early.string() + "@0.5"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(PngSize(early), std::make_pair(720, 1280));
  EXPECT_NE(ReadFile(early), ReadFile(last)) << "the box is still falling at 0.5 s";

  const fs::path nowhere = dir / "no" / "such" / "dir" / "shot.png";
  r = Run({"--headless", "--frames", "3", "--data-dir", data, "--screenshot", nowhere.string()});
  EXPECT_EQ(r.code, 1) << "a screenshot not written is not a success";
  EXPECT_NE(r.err.find(nowhere.string()), std::string::npos) << r.err;
}

TEST_F(BinaryTest, PrintPrefsListsEveryKeySortedWithItsType) {
  {
    Log::SetQuiet(true);
    auto store = PreferencesStore::Open(data);
    store->SetInt("PREF_GOLD", 250);
    store->SetString("LAST_DATE", "2024-03-01");
    store->SetInt("A_FIRST", -3);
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
  RunResult empty = Run({"--data-dir", (dir / "fresh").string(), "--print-prefs"});
  EXPECT_EQ(empty.code, 0);
  EXPECT_EQ(empty.out, "");
}

TEST_F(BinaryTest, SameSeedAndInputGiveTheSameLog) {
  const std::string script = Write("in.txt",
                                   "0.5 click ButtonSound\n"
                                   "1.25 down ButtonSound\n"
                                   "1.5 up ButtonSound\n"
                                   "2 key Return down\n"
                                   "2.1 key Return up\n"
                                   "2.5 click NoSuchButton\n");
  auto run = [&](const std::string& logName, const std::string& seed) {
    const std::string log = (dir / logName).string();
    RunResult r = Run({"--headless", "--seed", seed, "--seconds", "3", "--data-dir", data, "--input", script,
                       "--log", log});
    EXPECT_EQ(r.code, 0) << r.err;
    return ReadFile(log);
  };
  const std::string first = run("a.log", "7");
  const std::string second = run("b.log", "7");
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find("Demo button clicked 2\n"), std::string::npos) << first;
  EXPECT_NE(first.find("Demo trigger entered by FallingBox\n"), std::string::npos);
  EXPECT_NE(first.find(script + ":6: no active button named 'NoSuchButton'"), std::string::npos);
}

}  // namespace
