#pragma once

#include <cstdint>
#include <string>
#include <vector>

// floorshot-board's command line. Every limit is an option; the defaults are the ones stated in
// docs/board.md and in Usage().
struct BoardOptions {
  std::string host = "127.0.0.1";
  int port = 8870;  // 0: any free port (the one taken is logged)
  std::string db = "sqlite:board.sqlite";
  int verifiers = 1;        // forked verifying processes; 0 verifies nothing here (HTTP only)
  std::string verifyWith;   // the program run as `PROGRAM --verify FILE`; "" = floorshot beside this binary
  int verifierNice = 10;    // verifying processes run this much nicer, so replays never starve HTTP answers
  int verifyTimeoutS = 60;  // a replay taking longer is stopped and the session refused
  int leaseS = 120;         // queued work claimed by a verifier that died returns to the queue after this
  int maxAttempts = 3;      // replays interrupted this often refuse the session
  std::int64_t maxBody = 2 * 1024 * 1024;  // bytes of a request body (a record)
  int maxLimit = 100;                      // entries of one leaderboard or rank read
  int nameMin = 3;
  int nameMax = 16;
  int ratePerToken = 120;        // requests per token per minute (0: no limit)
  int ratePerAddress = 600;      // requests per client address per minute (0: no limit)
  std::string corsOrigin = "*";  // the browser build's origin allowed to call the board
  std::string tlsCert, tlsKey;   // PEM files: both given, the board serves https instead of http
  int clockSlackS = 14 * 3600;   // a session's local clock may run this far ahead of UTC (time zones)
  int threads = 256;             // HTTP worker threads: each serves one open connection at a time
  int keepAliveS = 5;            // an idle kept-open connection is closed after this, freeing its thread
  int connections = 8;           // database connections of the HTTP side
  int refuseCopies = 1;          // 1: a game another player submitted first is refused (see PlayKey)
  int rankMirror = 1;            // 1: every ranked player kept in memory for rank reads (see RankMirror)
  int cacheRefreshMs = 100;      // the copies in memory check the database this often (0: no copies)

  // Parses argv; false with a message in error on a bad option. help is set by --help.
  bool Parse(const std::vector<std::string>& args, std::string& error);
  bool help = false;
  // Set in the verifying processes the board starts (floorshot-board ... --verifier-process): they verify
  // and serve no HTTP.
  bool verifierProcess = false;
  static std::string Usage();
};
