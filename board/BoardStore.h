#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SqlConnection.h"

// The board's data on one connection: players, their verified chains and best runs, and the submitted
// sessions with their verification queue. Every statement is the same plain SQL on SQLite and PostgreSQL
// (tables, b-tree indexes, numbered parameters, RETURNING); only the claim of queued work differs (see
// SqlConnection::BeginWrite and ClaimSuffix). Times are milliseconds since 1970 (UTC). Records are kept as
// base64 text, so neither database needs its own binary type.
class BoardStore {
 public:
  struct Player {
    std::int64_t id = 0;
    std::string name;
  };
  struct Entry {
    std::int64_t rank = 0;
    std::int64_t player = 0;
    std::string name;
    std::int64_t score = 0;
    int level = 0;
    std::int64_t at = 0;  // when the best run verified: the earlier of two equal scores ranks first
  };
  struct Standing {
    bool known = false;          // a player has this id
    std::optional<Entry> entry;  // empty until a run of theirs has verified
  };
  struct Submission {
    std::int64_t id = 0;
    std::int64_t player = 0;
    std::string state;  // "queued", "verifying", "verified", "refused"
    std::string code;   // why it was refused ("" otherwise)
    std::string reason;
    std::string result;  // JSON of what the replay found, "" until verified
    std::int64_t submittedAt = 0;
    std::int64_t rankedVersion = 0;  // the board's ranked version when this was read (see RankedVersion)
  };
  struct Submitted {
    std::int64_t id = 0;
    bool duplicate =
        false;  // the same record (or game, PlayKey) was submitted by this player before: id is that one's
    bool playedByOther = false;  // the same game was submitted by another player first: refused
  };
  // Queued work taken by one verifier until leaseUntil.
  struct Claim {
    std::int64_t session = 0;
    std::int64_t player = 0;
    int attempts = 0;  // this one included
    std::string record;
    std::string chainStore;  // JSON object: the player's store after the last verified session
    std::string chainClock;  // local clock at that session's end, "" before the first
  };
  struct Outcome {
    bool verified = false;
    std::string code, reason;
    std::string result;  // JSON
    std::optional<std::int64_t> bestScore;
    int bestLevel = 0;
    std::string endStore;  // JSON object, the chain's next state when verified
    std::string endClock;
  };

  explicit BoardStore(SqlConnection& db) : db_(db) {}

  // Scores per rank bucket (see rank_buckets).
  static constexpr std::int64_t kRankBucket = 100;

  // Creates the tables and indexes if missing, and counts the rank buckets when there are none.
  void Migrate();
  // Counts the ranked players per bucket from the players table (at start, or after players were loaded
  // into the database by other means).
  void RebuildRankBuckets();
  // Asks the database for one row; the database's kind ("sqlite", "postgresql").
  std::string Ping();

  std::int64_t RegisterPlayer(const std::string& tokenHash, const std::string& name, std::int64_t now);
  std::optional<Player> PlayerByTokenHash(const std::string& tokenHash);
  // A ranked player's new name changes the board: the new ranked version then, else 0.
  std::int64_t SetName(std::int64_t player, const std::string& name);
  // Starts a new chain from a fresh store; the player's best run and rank stay.
  void ResetChain(std::int64_t player);

  // Submitted.id is 0 when playedByOther. refuseCopies false stores no play key (a load bench).
  Submitted Submit(std::int64_t player, const std::string& record, std::int64_t now,
                   bool refuseCopies = true);
  std::optional<Submission> SubmissionById(std::int64_t id);

  std::vector<Entry> Top(int limit);
  // Raised in the same transaction as whatever changes the ranked order or a ranked name (a new best
  // score, a name), so a copy of the top N read at version v is current while the version is still v.
  std::int64_t RankedVersion();
  // What changed the ranked order after a version, for copies of it kept elsewhere: each raise of the
  // version by one player's change, oldest first, with that player's entry as it is now. A version
  // missing from the list (the buckets were rebuilt, or it is older than the kept changes) means
  // the copy must be read whole again.
  struct Change {
    std::int64_t version = 0;
    Entry entry;  // rank 0: copies count ranks themselves
  };
  std::vector<Change> ChangesAfter(std::int64_t version);
  // Ranked players' entries (rank 0) by id: the first `count` with an id above `afterId`.
  std::vector<Entry> RankedAfter(std::int64_t afterId, int count);
  // Changes kept for ChangesAfter; older ones are deleted as new ones come.
  static constexpr std::int64_t kKeptChanges = 10000;
  std::int64_t RankedCount();
  // Whether the player exists and their place, in one statement.
  Standing StandingOf(std::int64_t player);
  // Up to `count` entries just above and just below a ranked player (`me`, from StandingOf), in board
  // order, the player included.
  std::vector<Entry> Around(const Entry& me, int count);
  // The record of the session that made the player's best run.
  std::optional<std::string> BestRecord(std::int64_t player);

  // Takes the oldest queued session whose player has nothing earlier still waiting (or one whose lease ran
  // out) and leases it to claimToken until leaseUntil.
  std::optional<Claim> ClaimNext(std::int64_t now, std::int64_t leaseUntil, const std::string& claimToken);
  // Records the outcome; false (and nothing written) when the lease was lost to another verifier.
  bool Finish(const Claim& claim, const std::string& claimToken, const Outcome& outcome, std::int64_t now);

 private:
  void AddPlayKey();
  // Raises the ranked version for a change of this player's entry (inside the caller's transaction);
  // the new version.
  std::int64_t RaiseRankedVersion(std::int64_t player);

  SqlConnection& db_;
};
