// floorshot-board: the shared leaderboard that ranks only the runs it has replayed itself.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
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
  // Replays take whole cores for seconds; the board's answers are short. Nicer verifiers leave the cores
  // to the HTTP threads whenever both want them, and use all that is left over.
  errno = 0;
  if (options.verifierNice > 0 && nice(options.verifierNice) == -1 && errno != 0) {
    std::fprintf(stderr, "board: verifier cannot lower its priority: %s\n", std::strerror(errno));
  }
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
// exec, never a fork of the threaded server), started anew when it dies. The program is opened once at
// start and run from that descriptor, so a board whose file is replaced (an upgrade, a rebuild) keeps
// starting verifiers of its own version. Verifiers that cannot start, or end right after starting, are
// retried ever more slowly and reported in one line, while the board goes on answering.
class VerifierProcesses {
 public:
  VerifierProcesses(std::vector<std::string> args, int count) : args_(std::move(args)), count_(count) {
    selfPath_ = SelfPath();
    selfFd_ = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  }
  ~VerifierProcesses() {
    if (selfFd_ >= 0) close(selfFd_);
  }
  void Start() {
    if (count_ <= 0) return;
    watcher_ = std::thread([this] { Watch(); });
  }
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      for (const auto& [pid, started] : running_) kill(pid, SIGTERM);
    }
    if (watcher_.joinable()) watcher_.join();
  }

 private:
  using Clock = std::chrono::steady_clock;
  // A verifier that ends sooner than this after its start did not really start.
  static constexpr auto kSettled = std::chrono::seconds(2);
  // Failed starts in a row before the board says verifiers cannot start and retries only every kSlowRetry.
  static constexpr int kFailuresToReport = 3;
  static constexpr auto kSlowRetry = std::chrono::seconds(10);

  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
      ReapEnded();
      NoteRecovery();
      if (static_cast<int>(running_.size()) < count_ && Clock::now() >= nextStart_) Spawn();
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      lock.lock();
    }
    lock.unlock();
    // Stopping: each verifier finishes the record in hand.
    for (;;) {
      pid_t pid = waitpid(-1, nullptr, 0);
      if (pid < 0 && errno != EINTR) return;
    }
  }
  void ReapEnded() {
    int status = 0;
    pid_t pid;
    while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
      auto it = running_.find(pid);
      if (it == running_.end()) continue;
      const bool settled = Clock::now() - it->second >= kSettled;
      running_.erase(it);
      // A verifier killed by an operator (SIGKILL, SIGTERM) did start; one that exits or crashes at
      // once could not.
      const bool killed = WIFSIGNALED(status) && (WTERMSIG(status) == SIGKILL || WTERMSIG(status) == SIGTERM);
      if (settled) {
        failures_ = 0;
      } else if (!killed) {
        Failed("a verifying process ended right after starting (status " + std::to_string(status) + ")");
      }
      if (failures_ < kFailuresToReport) {
        std::fprintf(stderr, "board: a verifying process ended (status %d); starting another\n", status);
      }
      nextStart_ = std::max(nextStart_, Clock::now() + std::chrono::seconds(1));
    }
  }
  // After a reported failure, one line once a verifier has kept running.
  void NoteRecovery() {
    if (failures_ < kFailuresToReport) return;
    for (const auto& [pid, started] : running_) {
      if (Clock::now() - started >= kSettled) {
        std::fprintf(stderr, "board: verifying processes run again\n");
        failures_ = 0;
        return;
      }
    }
  }
  void Failed(const std::string& why) {
    ++failures_;
    if (failures_ == kFailuresToReport) {
      std::fprintf(stderr,
                   "board: verifying processes cannot start: %s; sessions stay queued, retrying every %d s\n",
                   why.c_str(), static_cast<int>(kSlowRetry.count()));
    }
    nextStart_ = Clock::now() + (failures_ >= kFailuresToReport ? std::chrono::seconds(kSlowRetry)
                                                                : std::chrono::seconds(1));
  }
  void Spawn() {
    std::vector<std::string> argv = args_;
    argv.insert(argv.begin(), selfPath_);
    argv.push_back("--verifier-process");
    // Everything the child needs is made before fork: between fork and exec it only calls what is safe
    // in a copy of a threaded process. A failed exec sends its errno back through the pipe, which a
    // successful exec closes unwritten.
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
      Failed(std::string("no pipe: ") + std::strerror(errno));
      return;
    }
    pid_t pid = fork();
    if (pid == 0) {
      close(report[0]);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      if (selfFd_ >= 0) {
        fexecve(selfFd_, raw.data(), environ);
      } else {
        execv(selfPath_.c_str(), raw.data());
      }
      int error = errno;
      ssize_t written = write(report[1], &error, sizeof error);
      (void)written;
      _exit(127);
    }
    close(report[1]);
    if (pid < 0) {
      close(report[0]);
      Failed(std::string("fork failed: ") + std::strerror(errno));
      return;
    }
    int error = 0;
    ssize_t n;
    do {
      n = read(report[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    if (n == static_cast<ssize_t>(sizeof error)) {
      waitpid(pid, nullptr, 0);
      Failed("cannot run " + selfPath_ + ": " + std::strerror(error));
      return;
    }
    running_[pid] = Clock::now();
  }

  std::vector<std::string> args_;
  int count_;
  std::string selfPath_;
  int selfFd_ = -1;  // this program as started, whatever its path holds now
  std::mutex mutex_;
  bool stopping_ = false;
  std::map<pid_t, Clock::time_point> running_;
  int failures_ = 0;  // failed starts in a row
  Clock::time_point nextStart_{};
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
  if (!server.Usable()) {
    std::fprintf(stderr, "floorshot-board: cannot serve https with the certificate %s and the key %s\n",
                 options.tlsCert.c_str(), options.tlsKey.c_str());
    return 1;
  }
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
  std::fprintf(stderr, "floorshot-board: serving %s://%s:%d on %s with %d verifying process(es)\n",
               options.tlsCert.empty() ? "http" : "https", options.host.c_str(), server.Port(),
               options.db.rfind("sqlite:", 0) == 0 ? "SQLite" : "PostgreSQL", options.verifiers);
  server.Serve();
  verifiers.Stop();
  signals.detach();
  return 0;
}
