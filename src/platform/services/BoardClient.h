#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The game's side of a shared board (docs/board.md, `--board URL`): it registers the player once, uploads
// every finished session record of the data directory's records/ folder in order, and fetches the global
// top ten with the player's rank. All network work runs on a worker thread, so no frame ever waits for the
// board; the main thread hands work over and takes answers with Poll(). A record whose upload fails stays
// "pending" in records/index.tsv (its file is kept) and is tried again with a growing pause (1 s doubling
// up to kMaxBackoffSeconds). The token is a secret: it lives in the store under kTokenKey (never recorded,
// docs/records.md), goes only into the Authorization header and is never logged.
// Desktop only: the browser build has no client yet (Available() is false there).
class BoardClient {
 public:
  static constexpr const char* kTokenKey = "BOARD_TOKEN";
  static constexpr int kMaxBackoffSeconds = 60;
  static constexpr int kTopCount = 10;

  struct Entry {
    int64_t rank = 0;
    std::string name;
    int64_t score = 0;
    int level = 0;
  };
  // The board's answer to a leaderboard request: online false when it could not be reached.
  struct Standing {
    bool online = false;
    std::vector<Entry> top;
    std::optional<int64_t> myRank;
  };

  static bool Available();
  // "http://host[:port]" with nothing after it but an optional "/"; false for anything else.
  static bool ValidUrl(const std::string& url);

  // `token` is the one kept in the store ("" before the first registration).
  BoardClient(std::string url, std::string recordsFolder, std::string token);
  ~BoardClient();
  BoardClient(const BoardClient&) = delete;
  BoardClient& operator=(const BoardClient&) = delete;

  // Marks every finished record that was never offered to a board as pending (a player who plays before
  // signing in uploads every session since the fresh store), then looks for pending records to upload.
  void QueueUnsent();
  // A session's end, in place of RecordShelf::EndSession: its record waits for the board.
  static void FinishSession(const std::string& recordPath, int64_t bestScore);
  // Wakes the worker to upload what is pending now (after a session ended: its index line says pending).
  void UploadPending();
  // Registers now if the player has no token yet (sign-in).
  void SignIn();
  // Asks for the top ten and the player's rank; the answer comes with a later Poll().
  void RequestStanding();

  // Main thread, each frame: log lines of the worker, a new token to keep, a fresh standing.
  struct Answers {
    std::vector<std::string> info, warnings;
    std::optional<std::string> newToken;
    std::optional<Standing> standing;
  };
  Answers Poll();
  // Waits up to `seconds` until nothing is pending any more (or uploads fail), then stops the worker.
  void Drain(double seconds);

 private:
  void Run();
  bool UploadOne(const std::string& file);  // true when done or refused for good
  bool EnsureToken();
  void FetchStanding();
  void Info(std::string text);
  void Warn(std::string text);

  std::string host_;
  int port_ = 80;
  std::string folder_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::string token_;
  bool stop_ = false, work_ = false, signIn_ = false, standingAsked_ = false, idle_ = false;
  Answers answers_;
  std::thread worker_;
};
