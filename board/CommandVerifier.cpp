/*
 * Runs an external program on one session record and turns its exit into a verdict. The record is
 * written to a temporary file, a forked child executes the program on that path, and the parent
 * gathers its standard output through a pipe until it closes or the deadline passes. The child is
 * then reaped, and its exit status, together with the last JSON object it printed, decides the
 * result. When no verdict is reached, the failure text says which step went wrong.
 */
#include "CommandVerifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The record goes to a private temporary file that is removed whatever happens.
struct TempFile {
  std::string path;
  explicit TempFile(const std::string& bytes) {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/floorshot-board-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkstemp replaces the X characters in place, so it needs a writable, NUL-terminated buffer.
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) return;
    path = name.data();
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) {
        path.clear();
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    close(fd);
  }
  ~TempFile() {
    if (!path.empty()) unlink(path.c_str());
  }
};

// The last line that parses as a JSON object (a verifier may print diagnostics before it).
nlohmann::json LastJsonLine(const std::string& out) {
  // Walks backwards line by line. For "log\n{}\n" the first pass sees the empty text after the
  // final newline, the second sets end to 6 and start to 4 and returns {}.
  std::size_t end = out.size();
  while (end > 0) {
    std::size_t start = out.rfind('\n', end - 1);
    start = (start == std::string::npos) ? 0 : start + 1;
    std::string line = out.substr(start, end - start);
    auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) return parsed;
    if (start == 0) break;
    end = start - 1;
  }
  return nlohmann::json();
}

}  // namespace

SessionVerifier::Result CommandVerifier::Verify(const std::string& record) {
  Result result;
  TempFile file(record);
  if (file.path.empty()) {
    result.failure = "could not write the record to a temporary file";
    return result;
  }
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    result.failure = "could not make a pipe";
    return result;
  }
  pid_t parent = getpid();
  pid_t child = fork();
  if (child < 0) {
    close(out[0]);
    close(out[1]);
    result.failure = "could not start the verifier";
    return result;
  }
  if (child == 0) {
    // The replay dies with the process that waits for it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would come; a changed parent id
    // reveals that.
    if (getppid() != parent) _exit(127);
    // The duplicate does not inherit close-on-exec, so standard output survives execl while both
    // original pipe ends close.
    dup2(out[1], STDOUT_FILENO);
    int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, STDIN_FILENO);
      dup2(devnull, STDERR_FILENO);
    }
    execl(program_.c_str(), program_.c_str(), "--verify", file.path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // While the parent held a write end, read would never report end of file.
  close(out[1]);
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutS_);
  bool timedOut = false;
  for (;;) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    // A poll that ran out of time goes back to the deadline check, which sets timedOut.
    if (ready <= 0) continue;
    char buffer[4096];
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // Output past about 1 MiB is still read but dropped, so the child does not block on a full
    // pipe.
    if (text.size() < (1u << 20)) text.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  if (timedOut) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (timedOut) {
    result.failure = "the replay took longer than " + std::to_string(timeoutS_) + " s";
    return result;
  }
  if (WIFSIGNALED(status)) {
    result.failure = std::string("the replay was stopped by signal ") + strsignal(WTERMSIG(status));
    return result;
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.report = LastJsonLine(text);
  // Exit 0 counts only with a JSON object; exit 3 is a mismatch even without one.
  if (code == 0 && result.report.is_object()) {
    result.verdict = Verdict::Replayed;
  } else if (code == 3) {
    result.verdict = Verdict::Mismatch;
  } else {
    result.failure = code == 127 ? "the verifier " + program_ + " could not be run"
                                 : "the verifier ended with status " + std::to_string(code);
  }
  return result;
}
