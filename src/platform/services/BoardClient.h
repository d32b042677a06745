#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/BoardHttp.h"

// The game's side of a shared board (docs/board.md, `--board URL` or the stored "BOARD_URL"): it registers
// the player once, uploads every finished session record of the data directory's records/ folder in
// order, follows each upload until the board has verified or refused it, sets the player's display name,
// starts a new chain when asked, and fetches the global top ten with the player's rank. The work is one
// request at a time through BoardHttp (a worker thread on the desktop, the page's fetch in a browser),
// advanced by Poll() on the main thread, so no frame ever waits for the board.
//
// Record states in records/index.tsv: "pending" (waits for upload; its file is kept), "sent:<id>" (the
// board queued it as submission id), "verified", "refused:<code>", "missing", "dropped" (left behind by a
// new chain). An upload or registration that fails is tried again after a growing pause (1 s doubling up
// to kMaxBackoffSeconds); later records wait, since the board takes a player's sessions in order only.
// The token is a secret: it lives in the store under kTokenKey (never recorded, docs/records.md), goes
// only into the Authorization header and is never logged.
class BoardClient {
 public:
  static constexpr const char* kTokenKey = "BOARD_TOKEN";
  static constexpr int kMaxBackoffSeconds = 60;
  static constexpr int kMaxStatusSeconds = 30;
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
  // What the board made of the newest session uploaded: status "queued", "verifying", "verified" or
  // "refused" (code and reason from the board, reason "" when only the code is known).
  struct Verdict {
    std::string file;
    std::string status;
    std::string code;
    std::string reason;
  };

  static bool Available();
  // A board's address: "http://host[:port]" (port 80 by default) or "https://host[:port]" (443), with
  // nothing after it but an optional "/". https is the form for a board beyond this computer or LAN: the
  // token then never crosses the network in clear, and a page served over https can reach the board.
  struct Address {
    bool tls = false;
    std::string host;
    int port = 80;
  };
  static std::optional<Address> ParseUrl(const std::string& url);
  static bool ValidUrl(const std::string& url);

  // `token` is the one kept in the store ("" before the first registration). `extraCaFile`: a PEM file of
  // CAs trusted for an https board besides the system's (a board with its own CA); the certificate and
  // the host name are checked either way.
  BoardClient(const std::string& url, std::string recordsFolder, std::string token,
              const std::string& extraCaFile = "");
  ~BoardClient();
  BoardClient(const BoardClient&) = delete;
  BoardClient& operator=(const BoardClient&) = delete;

  // Marks every earlier record that was never offered to a board as pending (a player who plays before
  // using a board uploads every session since the fresh store; a session whose end was never written, a
  // page closed or a crash, is uploaded as far as it goes), except `currentRecord`, the session now played.
  void QueueUnsent(const std::string& currentRecord);
  // A session's end, in place of RecordShelf::EndSession: its record waits for the board.
  static void FinishSession(const std::string& recordPath, int64_t bestScore);
  // Every record of the old chain still waiting is left behind ("dropped"): a new chain starts fresh.
  static void DropWaiting(const std::string& recordsFolder);
  // Looks for pending records to upload now.
  void UploadPending();
  // Registers now if the player has no token yet (sign-in).
  void SignIn();
  // Asks for the top ten and the player's rank; the answer comes with a later Poll().
  void RequestStanding();
  // Asks the board to show the player as `name` (checked by the board too); the answer comes with a Poll().
  void SetName(std::string name);
  // Asks the board to continue the player's chain from a fresh store (the rank earned stays).
  void StartNewChain();
  // The newest uploaded session's outcome as the index knows it (no request).
  std::optional<Verdict> LatestVerdict() const;

  // Main thread, each frame: advances the work and hands over what came of it.
  struct Line {
    bool warning = false;
    std::string text;
  };
  struct Answers {
    std::vector<Line> lines;  // for the log, in the order they happened
    std::optional<std::string> newToken;
    std::optional<Standing> standing;
    std::optional<Verdict> verdict;
    std::optional<std::string> nameTaken;    // the name the board shows now
    std::optional<std::string> nameRefused;  // the board's reason
    bool chainReset = false;
  };
  Answers Poll();
  // Waits up to `seconds` until nothing is pending any more (or an upload fails); after the last frame.
  void Drain(double seconds);

 private:
  using Clock = std::chrono::steady_clock;
  enum class Job { None, Register, Upload, Name, ChainReset, Top, Rank, Status };

  void Step();
  void StartNext();
  void Finish(const BoardHttp::Response& response);
  void Send(Job job, std::string method, std::string path, std::string body = "",
            std::string contentType = "", bool withToken = true);
  bool NeedsToken() const;
  std::optional<std::string> NextPending() const;
  std::optional<std::pair<std::string, std::string>> NextSent() const;  // file, submission id
  void SetState(const std::string& file, const std::string& state);
  void Failed(bool uploading);
  void Uploaded(const std::string& file, const std::string& submission);
  void Judged(const BoardHttp::Response& response);
  std::string Where() const;
  void Say(bool warning, std::string text);

  std::string host_;
  int port_ = 80;
  std::string folder_;
  std::string token_;
  std::unique_ptr<BoardHttp> http_;

  Job job_ = Job::None;
  std::string jobFile_;
  bool signIn_ = false, upload_ = false, standing_ = false, chainReset_ = false;
  std::optional<std::string> name_;
  Standing fetched_;
  Clock::time_point retryAt_{}, statusAt_{};
  int backoff_ = 1, statusPause_ = 1;
  bool failedSinceDrain_ = false;
  Answers answers_;
};
