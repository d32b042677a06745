#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// The real floorshot-board program, started on a free port of the tests' range (22300-22349) with a
// database and options, answering /v1/health before the constructor returns. Its stderr goes to a log
// file in dir. Verifies with the tests' stand-in replay (fake-verify.sh), or with the game's own
// simulation when gameVerifies. Runs the build's program, or the one at binary when given.
class BoardProcess {
 public:
  BoardProcess(std::filesystem::path dir, std::string db, std::vector<std::string> options = {},
               bool gameVerifies = false, std::filesystem::path binary = {});
  ~BoardProcess();
  BoardProcess(const BoardProcess&) = delete;
  BoardProcess& operator=(const BoardProcess&) = delete;

  int Port() const { return port_; }
  pid_t Pid() const { return pid_; }
  std::string Log() const;
  // SIGKILL, as a crash or an operator would; its verifying processes die with it.
  void Kill();
  // SIGTERM and wait.
  void Stop();
  // Starts again on the same port, database and options.
  void Start();

 private:
  bool TryStart(int port);
  std::filesystem::path dir_;
  std::string db_;
  std::vector<std::string> options_;
  bool gameVerifies_;
  std::filesystem::path binary_;
  pid_t pid_ = -1;
  int port_ = 0;
};
