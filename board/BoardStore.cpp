#include "BoardStore.h"

#include "Base64.h"
#include "PlayKey.h"
#include "Secrets.h"

namespace {

using Value = SqlConnection::Value;

// A write transaction rolled back unless committed (an exception on the way leaves nothing half-written).
class WriteTransaction {
 public:
  explicit WriteTransaction(SqlConnection& db) : db_(db) { db_.BeginWrite(); }
  ~WriteTransaction() {
    if (!done_) {
      try {
        db_.Query("ROLLBACK");
      } catch (...) {
        // The connection is gone: the server rolled the transaction back itself.
      }
    }
  }
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  void Commit() {
    db_.Query("COMMIT");
    done_ = true;
  }

 private:
  SqlConnection& db_;
  bool done_ = false;
};

std::int64_t Int(const std::optional<std::string>& text) {
  return text ? std::stoll(*text) : 0;
}
std::string Text(const std::optional<std::string>& text) {
  return text.value_or("");
}

const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS players ("
    " id BIGINT PRIMARY KEY,"
    " token_hash TEXT NOT NULL UNIQUE,"
    " name TEXT NOT NULL,"
    " created_at BIGINT NOT NULL,"
    " chain_store TEXT NOT NULL,"
    " chain_clock TEXT NOT NULL,"
    " next_seq BIGINT NOT NULL,"
    " best_score BIGINT,"
    " best_level INTEGER,"
    " best_at BIGINT,"
    " best_session BIGINT)",
    // Top N reads the index in order; a rank counts the index entries above.
    "CREATE INDEX IF NOT EXISTS players_rank ON players (best_score DESC, best_at, id)",
    "CREATE TABLE IF NOT EXISTS sessions ("
    " id BIGINT PRIMARY KEY,"
    " player_id BIGINT NOT NULL,"
    " seq BIGINT NOT NULL,"
    " record_hash TEXT NOT NULL,"
    " record TEXT NOT NULL,"
    " size BIGINT NOT NULL,"
    " state TEXT NOT NULL,"
    " submitted_at BIGINT NOT NULL,"
    " lease_until BIGINT NOT NULL,"
    " claim TEXT,"
    " attempts INTEGER NOT NULL,"
    " code TEXT,"
    " reason TEXT,"
    " result TEXT,"
    " best_score BIGINT,"
    " best_level INTEGER,"
    " finished_at BIGINT,"
    " UNIQUE (player_id, record_hash))",
    // Ranked players per score bucket (best_score / kRankBucket): a rank sums the buckets above and counts
    // only inside its own bucket, so a rank read no longer grows with the number of players above.
    "CREATE TABLE IF NOT EXISTS rank_buckets (bucket BIGINT PRIMARY KEY, players BIGINT NOT NULL)",
    // The claim's order, read in order (see ClaimNext); it replaces an index without the id.
    "CREATE INDEX IF NOT EXISTS sessions_claim ON sessions (state, submitted_at, id)",
    "DROP INDEX IF EXISTS sessions_queue",
    // One row: the version of the ranked order (see RankedVersion).
    "CREATE TABLE IF NOT EXISTS board_meta (id INTEGER PRIMARY KEY, ranked_version BIGINT NOT NULL)",
    "INSERT INTO board_meta (id, ranked_version) VALUES (1, 0) ON CONFLICT (id) DO NOTHING",
    // The player whose entry changed at each of the latest versions (see ChangesAfter).
    "CREATE TABLE IF NOT EXISTS rank_changes (version BIGINT PRIMARY KEY, player_id BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS sessions_player ON sessions (player_id, seq)",
};

// The board's order: higher score first, then the earlier verified, then the lower id.
const char* kEntryColumns = "id, name, best_score, best_level, best_at";

BoardStore::Entry ToEntry(const SqlConnection::Row& row, std::int64_t rank) {
  BoardStore::Entry e;
  e.rank = rank;
  e.player = Int(row[0]);
  e.name = Text(row[1]);
  e.score = Int(row[2]);
  e.level = static_cast<int>(Int(row[3]));
  e.at = Int(row[4]);
  return e;
}

}  // namespace

void BoardStore::AddPlayKey() {
  // A database from before the key gains the column; its earlier sessions keep no key (NULL, which a
  // unique index does not compare), so only sessions submitted from now on are matched.
  try {
    db_.Query("SELECT play_key FROM sessions LIMIT 0");
  } catch (const std::exception&) {
    try {
      db_.Query("ALTER TABLE sessions ADD COLUMN play_key TEXT");
    } catch (const std::exception&) {
      // Another board process starting on the same database may have added it meanwhile.
      db_.Query("SELECT play_key FROM sessions LIMIT 0");
    }
  }
  // One player per game played: a copy of another player's session is refused at submission.
  db_.Query("CREATE UNIQUE INDEX IF NOT EXISTS sessions_play ON sessions (play_key)");
}

void BoardStore::Migrate() {
  for (const char* statement : kSchema) db_.Query(statement);
  AddPlayKey();
  // Counted once, for a database from before the buckets; later each verified best keeps them (rebuilding
  // them while other board processes verify would race with their updates).
  if (Int(db_.Query("SELECT count(*) FROM rank_buckets").at(0)[0]) == 0) RebuildRankBuckets();
}

void BoardStore::RebuildRankBuckets() {
  WriteTransaction tx(db_);
  db_.Query("DELETE FROM rank_buckets");
  db_.Query(
      "INSERT INTO rank_buckets (bucket, players) SELECT best_score / $1, count(*) FROM players"
      " WHERE best_score IS NOT NULL GROUP BY best_score / $1",
      {kRankBucket});
  db_.Query("UPDATE board_meta SET ranked_version = ranked_version + 1 WHERE id = 1");
  tx.Commit();
}

std::string BoardStore::Ping() {
  db_.Query("SELECT 1");
  return db_.Kind();
}

std::int64_t BoardStore::RegisterPlayer(const std::string& tokenHash, const std::string& name,
                                        std::int64_t now) {
  std::int64_t id = Secrets::NewId();
  db_.Query(
      "INSERT INTO players (id, token_hash, name, created_at, chain_store, chain_clock, next_seq)"
      " VALUES ($1, $2, $3, $4, '{}', '', 0)",
      {id, tokenHash, name, now});
  return id;
}

std::optional<BoardStore::Player> BoardStore::PlayerByTokenHash(const std::string& tokenHash) {
  auto rows = db_.Query("SELECT id, name FROM players WHERE token_hash = $1", {tokenHash});
  if (rows.empty()) return std::nullopt;
  return Player{Int(rows[0][0]), Text(rows[0][1])};
}

std::int64_t BoardStore::SetName(std::int64_t player, const std::string& name) {
  WriteTransaction tx(db_);
  db_.Query("UPDATE players SET name = $1 WHERE id = $2", {name, player});
  auto ranked = db_.Query("SELECT 1 FROM players WHERE id = $1 AND best_score IS NOT NULL", {player});
  const std::int64_t version = ranked.empty() ? 0 : RaiseRankedVersion(player);
  tx.Commit();
  return version;
}

std::int64_t BoardStore::RaiseRankedVersion(std::int64_t player) {
  // The one row is locked until the transaction ends, so versions are taken in commit order: whoever
  // reads version v sees every change up to v.
  const std::int64_t version = Int(db_.Query("UPDATE board_meta SET ranked_version = ranked_version + 1 "
                                             "WHERE id = 1 RETURNING ranked_version")
                                       .at(0)[0]);
  db_.Query("INSERT INTO rank_changes (version, player_id) VALUES ($1, $2)", {version, player});
  db_.Query("DELETE FROM rank_changes WHERE version <= $1", {version - kKeptChanges});
  return version;
}

void BoardStore::ResetChain(std::int64_t player) {
  db_.Query("UPDATE players SET chain_store = '{}' WHERE id = $1", {player});
}

BoardStore::Submitted BoardStore::Submit(std::int64_t player, const std::string& record, std::int64_t now,
                                         bool refuseCopies) {
  const std::string hash = Secrets::Sha256Hex(record);
  WriteTransaction tx(db_);
  auto existing =
      db_.Query("SELECT id FROM sessions WHERE player_id = $1 AND record_hash = $2", {player, hash});
  if (!existing.empty()) return Submitted{Int(existing[0][0]), true};
  const std::string key = refuseCopies ? PlayKey::Of(record) : "";
  if (!key.empty()) {
    auto played = db_.Query("SELECT id, player_id FROM sessions WHERE play_key = $1", {key});
    // The same game again (an edited copy of it): the player's own is that submission, another's is refused.
    if (!played.empty()) {
      if (Int(played[0][1]) == player) return Submitted{Int(played[0][0]), true, false};
      return Submitted{0, false, true};
    }
  }
  auto seq =
      db_.Query("UPDATE players SET next_seq = next_seq + 1 WHERE id = $1 RETURNING next_seq", {player});
  std::int64_t id = Secrets::NewId();
  db_.Query(
      "INSERT INTO sessions (id, player_id, seq, record_hash, record, size, state, submitted_at, lease_until,"
      " attempts, play_key) VALUES ($1, $2, $3, $4, $5, $6, 'queued', $7, 0, 0, $8)",
      {id, player, Int(seq.at(0)[0]), hash, Base64::Encode(record), static_cast<std::int64_t>(record.size()),
       now, key.empty() ? SqlConnection::Value(nullptr) : SqlConnection::Value(key)});
  tx.Commit();
  return Submitted{id, false};
}

std::optional<BoardStore::Submission> BoardStore::SubmissionById(std::int64_t id) {
  auto rows = db_.Query(
      "SELECT id, player_id, state, code, reason, result, submitted_at,"
      " (SELECT ranked_version FROM board_meta WHERE id = 1) FROM sessions WHERE id = $1",
      {id});
  if (rows.empty()) return std::nullopt;
  const auto& r = rows[0];
  return Submission{Int(r[0]),  Int(r[1]),  Text(r[2]), Text(r[3]),
                    Text(r[4]), Text(r[5]), Int(r[6]),  Int(r[7])};
}

std::vector<BoardStore::Entry> BoardStore::Top(int limit) {
  auto rows = db_.Query(std::string("SELECT ") + kEntryColumns +
                            " FROM players WHERE best_score IS NOT NULL"
                            " ORDER BY best_score DESC, best_at, id LIMIT $1",
                        {static_cast<std::int64_t>(limit)});
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < rows.size(); ++i)
    entries.push_back(ToEntry(rows[i], static_cast<std::int64_t>(i) + 1));
  return entries;
}

std::int64_t BoardStore::RankedVersion() {
  return Int(db_.Query("SELECT ranked_version FROM board_meta WHERE id = 1").at(0)[0]);
}

std::vector<BoardStore::Change> BoardStore::ChangesAfter(std::int64_t version) {
  auto rows = db_.Query(std::string("SELECT c.version, p.id, p.name, p.best_score, p.best_level, p.best_at") +
                            " FROM rank_changes c JOIN players p ON p.id = c.player_id"
                            " WHERE c.version > $1 ORDER BY c.version",
                        {version});
  std::vector<Change> changes;
  changes.reserve(rows.size());
  for (const auto& row : rows) {
    Change c;
    c.version = Int(row[0]);
    c.entry = ToEntry(SqlConnection::Row(row.begin() + 1, row.end()), 0);
    changes.push_back(std::move(c));
  }
  return changes;
}

std::vector<BoardStore::Entry> BoardStore::RankedAfter(std::int64_t afterId, int count) {
  auto rows = db_.Query(std::string("SELECT ") + kEntryColumns +
                            " FROM players WHERE id > $1 AND best_score IS NOT NULL ORDER BY id LIMIT $2",
                        {afterId, static_cast<std::int64_t>(count)});
  std::vector<Entry> entries;
  entries.reserve(rows.size());
  for (const auto& row : rows) entries.push_back(ToEntry(row, 0));
  return entries;
}

std::int64_t BoardStore::RankedCount() {
  return Int(db_.Query("SELECT count(*) FROM players WHERE best_score IS NOT NULL").at(0)[0]);
}

BoardStore::Standing BoardStore::StandingOf(std::int64_t player) {
  // The buckets above, then the better scores inside the player's bucket, then the ties ahead: each reads
  // at most one bucket's stretch of the rank index. One statement, so one round trip to the database.
  auto rows = db_.Query(
      std::string("SELECT ") + kEntryColumns +
          ", CASE WHEN p.best_score IS NULL THEN NULL ELSE"
          " (SELECT COALESCE(SUM(b.players), 0) FROM rank_buckets b WHERE b.bucket > p.best_score / $2)"
          " + (SELECT count(*) FROM players q WHERE q.best_score > p.best_score"
          " AND q.best_score < (p.best_score / $2 + 1) * $2)"
          " + (SELECT count(*) FROM players q WHERE q.best_score = p.best_score"
          " AND (q.best_at < p.best_at OR (q.best_at = p.best_at AND q.id < p.id))) END"
          " FROM players p WHERE p.id = $1",
      {player, kRankBucket});
  Standing standing;
  if (rows.empty()) return standing;
  standing.known = true;
  if (rows[0][2]) standing.entry = ToEntry(rows[0], Int(rows[0][5]) + 1);
  return standing;
}

std::vector<BoardStore::Entry> BoardStore::Around(const Entry& me, int count) {
  const std::vector<Value> params{me.score, me.at, me.player, static_cast<std::int64_t>(count)};
  auto above = db_.Query(std::string("SELECT ") + kEntryColumns +
                             " FROM players WHERE best_score > $1"
                             " OR (best_score = $1 AND (best_at < $2 OR (best_at = $2 AND id < $3)))"
                             " ORDER BY best_score, best_at DESC, id DESC LIMIT $4",
                         params);
  auto below = db_.Query(std::string("SELECT ") + kEntryColumns +
                             " FROM players WHERE best_score IS NOT NULL AND (best_score < $1"
                             " OR (best_score = $1 AND (best_at > $2 OR (best_at = $2 AND id > $3))))"
                             " ORDER BY best_score DESC, best_at, id LIMIT $4",
                         params);
  std::vector<Entry> entries;
  for (std::size_t i = above.size(); i-- > 0;) {
    entries.push_back(ToEntry(above[i], me.rank - static_cast<std::int64_t>(i) - 1));
  }
  entries.push_back(me);
  for (std::size_t i = 0; i < below.size(); ++i) {
    entries.push_back(ToEntry(below[i], me.rank + static_cast<std::int64_t>(i) + 1));
  }
  return entries;
}

std::optional<std::string> BoardStore::BestRecord(std::int64_t player) {
  auto rows = db_.Query(
      "SELECT s.record FROM players p JOIN sessions s ON s.id = p.best_session WHERE p.id = $1", {player});
  if (rows.empty()) return std::nullopt;
  return Base64::Decode(Text(rows[0][0]));
}

std::optional<BoardStore::Claim> BoardStore::ClaimNext(std::int64_t now, std::int64_t leaseUntil,
                                                       const std::string& claimToken) {
  WriteTransaction tx(db_);
  // A player's sessions are verified one after another in the order they were submitted: each continues
  // the chain that the one before it left.
  // Work whose lease ran out first (a verifier died with it), then the queue in order. Each reads the
  // queue index in order and stops at the first session it can take, however long the queue is (one
  // condition for both would read and sort the whole queue).
  const auto pick = [&](const std::string& which, const std::vector<Value>& params) {
    return db_.Query("SELECT s.id, s.player_id, s.attempts FROM sessions s WHERE " + which +
                         " AND NOT EXISTS (SELECT 1 FROM sessions p WHERE p.player_id = s.player_id"
                         " AND p.seq < s.seq AND p.state IN ('queued', 'verifying'))"
                         " ORDER BY s.state, s.submitted_at, s.id LIMIT 1" +
                         db_.ClaimSuffix(),
                     params);
  };
  auto rows = pick("s.state = 'verifying' AND s.lease_until < $1", {now});
  if (rows.empty()) rows = pick("s.state = 'queued'", {});
  if (rows.empty()) return std::nullopt;
  Claim claim;
  claim.session = Int(rows[0][0]);
  claim.player = Int(rows[0][1]);
  claim.attempts = static_cast<int>(Int(rows[0][2])) + 1;
  db_.Query(
      "UPDATE sessions SET state = 'verifying', lease_until = $1, claim = $2, attempts = attempts + 1"
      " WHERE id = $3",
      {leaseUntil, claimToken, claim.session});
  auto record = db_.Query("SELECT record FROM sessions WHERE id = $1", {claim.session});
  auto chain = db_.Query("SELECT chain_store, chain_clock FROM players WHERE id = $1", {claim.player});
  tx.Commit();
  claim.record = Base64::Decode(Text(record.at(0)[0])).value_or("");
  claim.chainStore = Text(chain.at(0)[0]);
  claim.chainClock = Text(chain.at(0)[1]);
  return claim;
}

bool BoardStore::Finish(const Claim& claim, const std::string& claimToken, const Outcome& outcome,
                        std::int64_t now) {
  WriteTransaction tx(db_);
  const Value best = outcome.bestScore ? Value{*outcome.bestScore} : Value{nullptr};
  db_.Query(
      "UPDATE sessions SET state = $1, code = $2, reason = $3, result = $4, best_score = $5, best_level = $6,"
      " finished_at = $7, claim = NULL WHERE id = $8 AND claim = $9 AND state = 'verifying'",
      {std::string(outcome.verified ? "verified" : "refused"), outcome.code, outcome.reason, outcome.result,
       best, static_cast<std::int64_t>(outcome.bestLevel), now, claim.session, claimToken});
  if (db_.ChangedRows() != 1) return false;
  if (outcome.verified) {
    db_.Query("UPDATE players SET chain_store = $1, chain_clock = $2 WHERE id = $3",
              {outcome.endStore, outcome.endClock, claim.player});
    auto before = db_.Query("SELECT best_score FROM players WHERE id = $1", {claim.player});
    const std::optional<std::string> previous = before.at(0)[0];
    if (outcome.bestScore && (!previous || Int(previous) < *outcome.bestScore)) {
      db_.Query(
          "UPDATE players SET best_score = $1, best_level = $2, best_at = $3, best_session = $4 WHERE id = "
          "$5",
          {*outcome.bestScore, static_cast<std::int64_t>(outcome.bestLevel), now, claim.session,
           claim.player});
      if (previous) {
        db_.Query("UPDATE rank_buckets SET players = players - 1 WHERE bucket = $1",
                  {Int(previous) / kRankBucket});
      }
      db_.Query(
          "INSERT INTO rank_buckets (bucket, players) VALUES ($1, 1)"
          " ON CONFLICT (bucket) DO UPDATE SET players = rank_buckets.players + 1",
          {*outcome.bestScore / kRankBucket});
      RaiseRankedVersion(claim.player);
    }
  }
  tx.Commit();
  return true;
}
