#include "BoardProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

BoardProcess::BoardProcess(std::filesystem::path dir, std::string db, std::vector<std::string> options,
                           bool gameVerifies, std::filesystem::path binary)
    : dir_(std::move(dir)),
      db_(std::move(db)),
      options_(std::move(options)),
      gameVerifies_(gameVerifies),
      binary_(binary.empty() ? std::filesystem::path(FLOORSHOT_BOARD_BINARY) : std::move(binary)) {
  Start();
}

BoardProcess::~BoardProcess() {
  Stop();
}

std::string BoardProcess::Log() const {
  std::ifstream in(dir_ / "board.log");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void BoardProcess::Start() {
  if (port_ != 0 && TryStart(port_)) return;
  std::random_device seed;
  const int first = static_cast<int>(seed() % 50);
  // FLOORSHOT_BOARD_TEST_PORTS: the first of 50 ports to take instead (a shared machine's own range).
  const char* ports = std::getenv("FLOORSHOT_BOARD_TEST_PORTS");
  const int base = ports != nullptr && std::atoi(ports) > 0 ? std::atoi(ports) : 22300;
  for (int i = 0; i < 50; ++i) {
    if (TryStart(base + (first + i) % 50)) return;
  }
  FAIL() << "the board did not start:\n" << Log();
}

bool BoardProcess::TryStart(int port) {
  // Verifiers at the tests' own priority: niced, they wait behind every other test of a parallel run and
  // a verdict can take longer than a test waits for it.
  std::vector<std::string> args = {binary_.string(),  "--port", std::to_string(port), "--db", db_,
                                   "--verifier-nice", "0"};
  if (!gameVerifies_) {
    args.insert(args.end(), {"--verify-with", FLOORSHOT_SOURCE_DIR "/tests/board/fake-verify.sh"});
  }
  args.insert(args.end(), options_.begin(), options_.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string log = (dir_ / "board.log").string();
  const std::size_t logStart = Log().size();
  pid_ = fork();
  if (pid_ == 0) {
    // A test that dies (a timeout, a crash) takes its board with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    dup2(fd, STDERR_FILENO);
    dup2(fd, STDOUT_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(0, 200000);
  for (int i = 0; i < 200; ++i) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;  // the port is taken (or the board failed: the caller reports the log)
    }
    // Only once this process says it listens: the port may belong to another test's board.
    if (Log().find("serving http://", logStart) == std::string::npos) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    auto res = client.Get("/v1/health");
    if (res && res->status == 200) {
      port_ = port;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  Kill();
  return false;
}

void BoardProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void BoardProcess::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}
