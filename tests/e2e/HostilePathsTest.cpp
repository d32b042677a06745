/*
 * Gives the program paths it must refuse, a log that runs out of room and a data directory already
 * in use, and checks that it ends promptly with the right code and message. Some tests prepare the
 * system around the game: limits and signal settings of this process are inherited by the game and
 * must be put back afterwards. For the directory in use, BackgroundGame keeps one game alive while
 * Held watches its lock file, and a second game is started only once the lock is taken.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BinaryRun.h"

namespace fs = std::filesystem;
extern char** environ;

namespace {

// Counts occurrences of part, without overlaps; two on one line count as two. The part must not be
// empty, or the search would never move on.
int CountLines(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
  return n;
}

TEST_F(BinaryTest, InputScriptsThatAreNotSmallRegularFilesAreRefusedAtOnceWithExit2) {
  // Nobody writes to this pipe, so a plain open for reading would block for good.
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = (dir / "big.txt").string();
  // The file must exist before it can be resized, so Write runs first. It ends up one byte over 16
  // MiB.
  fs::resize_file(Write("big.txt", "0 click Play\n"), 16 * 1024 * 1024 + 1);
  struct Case {
    std::string path;
    const char* reason;
  };
  // The two devices never reach an end, so a program that read its script to the end would not
  // come back.
  const std::vector<Case> cases = {
      {fifo, "not a regular file"},           {"/dev/zero", "not a regular file"},
      {"/dev/urandom", "not a regular file"}, {dir.string(), "not a regular file"},
      {big, "too large for an input script"}, {(dir / "missing.txt").string(), "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto started = std::chrono::steady_clock::now();
    RunResult r = Run({"--headless", "--frames", "5", "--data-dir", data, "--input", c.path});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "no hang";
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("floorshot: " + c.path + ": " + c.reason), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(data)) << "refused before anything else";
  }
}

TEST_F(BinaryTest, ALogThatIsNotARegularFileOrATerminalIsRefusedAtStartAndALostWriteEndsWithExit1) {
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // /dev/full can be opened but fails every write, so it has to be refused for its kind.
  for (const std::string& path :
       {fifo, std::string("/dev/full"), dir.string(), (dir / "no/such/log").string()}) {
    SCOPED_TRACE(path);
    RunResult r = Run({"--headless", "--frames", "5", "--data-dir", data, "--log", path});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("floorshot: cannot use the log file '" + path + "'"), std::string::npos) << r.err;
  }
  // A regular log on a disk that fills during the run (this process's file-size limit, inherited by the
  // game): one line says so and the run ends with 1.
  // (The limit is above what the run writes on stderr, which goes to a file too.)
  const std::string log = Write("run.log", std::string(99999, '#') + "\n");
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // The log already holds 99999 characters and a newline, 100000 bytes, so one byte is left for
  // what the game appends. Only the soft limit is lowered, which lets this process raise it again.
  small.rlim_cur = 100001;
  // Passing the limit raises SIGXFSZ, which by default kills the process. An ignored signal stays
  // ignored in a started program, so there the write fails instead and the game can report it.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  RunResult r = Run({"--headless", "--frames", "5", "--log", log, "--data-dir", data});
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_EQ(CountLines(r.err, "error: the log file " + log + " cannot be written"), 1) << r.err;
}

// The game started in the background on the data directory, until Stop.
class BackgroundGame {
 public:
  BackgroundGame(const fs::path& dir, const std::string& data) {
    std::vector<std::string> all = {FLOORSHOT_BINARY, "--headless", "--frames",
                                    "100000000",      "--data-dir", data};
    std::vector<char*> argv;
    // argv points into the strings of all, which must stay unchanged until the spawn call is done.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string err = (dir / "background.txt").string();
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn(&pid_, FLOORSHOT_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
  }
  ~BackgroundGame() { Stop(); }
  void Stop() {
    // After a first Stop pid_ is -1, so the destructor does nothing more. The check also matters
    // because kill with 0 or -1 would signal whole groups of processes.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // Once the wait returns the process is gone, and its lock with it.
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// Whether a process holds the data directory's lock.
bool Held(const std::string& data) {
  // Opened without O_CREAT, so that asking does not create the file; no file means not held.
  const int fd = ::open((fs::path(data) / "floorshot.lock").c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  // If the try succeeds nobody else had the lock, and the close below gives it back.
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

TEST_F(BinaryTest, ASecondGameOnADataDirectoryInUseSaysSoAndExits1WhileThePrefsCanStillBeRead) {
  // A complete first run fills the store; its quit leaves the PREF_IS_FIRST_OPEN of 0 that is read
  // further down.
  ASSERT_EQ(Run({"--headless", "--frames", "5", "--data-dir", data}).code, 0);
  BackgroundGame first(dir, data);
  // Waits at most 200 times 25 ms, 5 s. Without the wait the second game could get the lock first.
  for (int i = 0; i < 200 && !Held(data); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_TRUE(Held(data));

  RunResult second = Run({"--headless", "--frames", "5", "--data-dir", data});
  EXPECT_EQ(second.code, 1);
  EXPECT_EQ(CountLines(second.err, "error: "), 1) << second.err;
  EXPECT_NE(second.err.find("is in use by another running game"), std::string::npos) << second.err;

  RunResult prefs = Run({"--data-dir", data, "--print-prefs"});
  EXPECT_EQ(prefs.code, 0);
  EXPECT_NE(prefs.out.find("PREF_IS_FIRST_OPEN\tint\t0"), std::string::npos) << prefs.out;

  // Killed, the first game leaves the directory free.
  first.Stop();
  EXPECT_EQ(Run({"--headless", "--frames", "5", "--data-dir", data}).code, 0);
}

}  // namespace
