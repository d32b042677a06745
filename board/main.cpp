// floorshot-board: the shared leaderboard that ranks only the runs it has replayed itself.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BoardOptions.h"
#include "BoardServer.h"
#include "BoardStore.h"
#include "CommandVerifier.h"
#include "ConnectionPool.h"
#include "InProcessVerifier.h"
#include "PostgresConnection.h"
#include "SqliteConnection.h"
#include "VerificationWorker.h"

namespace {

std::unique_ptr<SqlConnection> Connect(const std::string& db) {
  if (db.rfind("sqlite:", 0) == 0) return std::make_unique<SqliteConnection>(db.substr(7));
  return std::make_unique<PostgresConnection>(db);
}

std::string SelfPath() {
  std::vector<char> buffer(4096);
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

std::atomic<bool> gStop{false};
void OnStopSignal(int) {
  gStop.store(true);
}

int RunVerifier(const BoardOptions& options) {
  // A board that is killed takes its verifiers with it; their claims return to the queue when the lease
  // runs out. A board that is stopped lets each finish the record in hand.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  signal(SIGTERM, OnStopSignal);
  signal(SIGINT, SIG_IGN);
  // The game's simulation in this process, or a program named by --verify-with run per record.
  std::unique_ptr<SessionVerifier> verifier;
  if (options.verifyWith.empty()) {
    auto game = std::make_unique<InProcessVerifier>();
    std::string error;
    if (!game->Ready(error)) {
      std::fprintf(stderr, "floorshot-board: the game cannot verify: %s\n", error.c_str());
      return 1;
    }
    verifier = std::move(game);
  } else {
    verifier = std::make_unique<CommandVerifier>(options.verifyWith, options.verifyTimeoutS);
  }
  std::unique_ptr<SqlConnection> db;
  while (!db && !gStop.load()) {
    try {
      db = Connect(options.db);
    } catch (const SqlConnection::Unavailable& e) {
      std::fprintf(stderr, "board: verifier waits for the database: %s\n", e.what());
      sleep(1);
    }
  }
  if (!db) return 0;
  BoardStore store(*db);
  VerificationWorker worker(store, *verifier, options);
  worker.Run(gStop);
  return 0;
}

// Starts and watches the verifying processes: each is this program again with --verifier-process (a fresh
// exec, never a fork of the threaded server), started anew when it dies.
class VerifierProcesses {
 public:
  VerifierProcesses(std::vector<std::string> args, int count) : args_(std::move(args)), count_(count) {}
  void Start() {
    for (int i = 0; i < count_; ++i) Spawn();
    watcher_ = std::thread([this] { Watch(); });
  }
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      for (pid_t pid : pids_) kill(pid, SIGTERM);
    }
    if (watcher_.joinable()) watcher_.join();
  }

 private:
  void Spawn() {
    std::string self = SelfPath();
    std::vector<std::string> argv = args_;
    argv.insert(argv.begin(), self);
    argv.push_back("--verifier-process");
    // Everything the child needs is made before fork: between fork and exec it only calls what is safe
    // in a copy of a threaded process.
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      execv(self.c_str(), raw.data());
      _exit(127);
    }
    if (pid > 0) pids_.push_back(pid);
  }
  void Watch() {
    for (;;) {
      int status = 0;
      pid_t pid = waitpid(-1, &status, 0);
      std::lock_guard<std::mutex> lock(mutex_);
      if (pid < 0) {
        if (errno == EINTR) continue;
        return;  // no children left
      }
      std::erase(pids_, pid);
      if (stopping_) {
        if (pids_.empty()) return;
        continue;
      }
      std::fprintf(stderr, "board: a verifying process ended (status %d); starting another\n", status);
      sleep(1);
      Spawn();
    }
  }
  std::vector<std::string> args_;
  int count_;
  std::mutex mutex_;
  bool stopping_ = false;
  std::vector<pid_t> pids_;
  std::thread watcher_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  BoardOptions options;
  std::string error;
  if (!options.Parse(args, error)) {
    std::fprintf(stderr, "floorshot-board: %s\n%s", error.c_str(), BoardOptions::Usage().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", BoardOptions::Usage().c_str());
    return 0;
  }
  if (options.verifierProcess) return RunVerifier(options);

  try {
    auto db = Connect(options.db);
    BoardStore(*db).Migrate();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "floorshot-board: %s\n", e.what());
    return 1;
  }

  // The signals that stop the board are taken by one thread; every other thread has them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  ConnectionPool pool([&] { return Connect(options.db); }, options.connections);
  BoardServer server(options, pool);
  if (!server.Bind()) {
    std::fprintf(stderr, "floorshot-board: cannot listen on %s:%d\n", options.host.c_str(), options.port);
    return 1;
  }
  VerifierProcesses verifiers(args, options.verifiers);
  verifiers.Start();
  std::thread signals([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
  });
  std::fprintf(stderr, "floorshot-board: serving http://%s:%d on %s with %d verifying process(es)\n",
               options.host.c_str(), server.Port(),
               options.db.rfind("sqlite:", 0) == 0 ? "SQLite" : "PostgreSQL", options.verifiers);
  server.Serve();
  verifiers.Stop();
  signals.detach();
  return 0;
}
