/*
 * Runs the leaderboards' SQL on the SQLite connection that store_ lends. The public calls go
 * through EnsureTable first, so a missing table is made on demand and a store without a connection
 * ends the call early. Then a Statement prepares, binds and steps one query, and its destructor
 * finalizes it. Add and Restore call store_.NotifyCommit() once their row has gone in; the reads
 * do not. The growing ids serve as the entries' age, on which ties, NewestId and All rely.
 */
#include "platform/storage/ScoreTable.h"

#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/storage/PreferencesStore.h"

namespace {
// AUTOINCREMENT keeps the id of a trimmed row from being handed out again, so the largest id stays
// a sign of the newest entry.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY AUTOINCREMENT, board TEXT NOT NULL, "
    "score INTEGER NOT NULL, level INTEGER NOT NULL, date TEXT NOT NULL)";
// Compares board and score only: the same score with another level or date is a duplicate too.
constexpr const char* kHas = "SELECT 1 FROM scores WHERE board = ?1 AND score = ?2";
constexpr const char* kInsert = "INSERT INTO scores (board, score, level, date) VALUES (?1, ?2, ?3, ?4)";
// Ranks as kBest does, so the rows kept are those Best lists first. With 50 (id 1), 70 (id 2), 60
// (id 3) and ?2 = 2, id 1 is deleted. SQLite reads a negative limit as no limit, which deletes
// nothing.
constexpr const char* kTrim =
    "DELETE FROM scores WHERE board = ?1 AND id NOT IN "
    "(SELECT id FROM scores WHERE board = ?1 ORDER BY score DESC, id ASC LIMIT ?2)";
constexpr const char* kBest =
    "SELECT id, score, level, date FROM scores WHERE board = ?1 ORDER BY score DESC, id ASC LIMIT ?2";
constexpr const char* kAll = "SELECT board, id, score, level, date FROM scores ORDER BY id";
constexpr const char* kRestore = "INSERT INTO scores (id, board, score, level, date) VALUES (?1, ?2, ?3, ?4, ?5)";
// MAX over no rows is NULL, which COALESCE turns into 0.
constexpr const char* kNewest = "SELECT COALESCE(MAX(id), 0) FROM scores WHERE board = ?1";

// Owns one prepared statement for a scope. It cannot be copied, since both copies would finalize
// the same handle.
struct Statement {
  Statement(sqlite3* database, const char* sql) : db(database) {
    if (db && sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
      Log::Error(std::string("Score table: ") + sqlite3_errmsg(db));
      raw = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(raw); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  void Text(int i, std::string_view v) {
    // The length is passed because a string_view need not end in a zero byte, and SQLITE_TRANSIENT
    // makes SQLite copy the text, so the caller's buffer may go before Step.
    sqlite3_bind_text(raw, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
  }
  void Int(int i, std::int64_t v) { sqlite3_bind_int64(raw, i, v); }
  // One step: SQLITE_ROW, SQLITE_DONE or an error (logged).
  int Step() {
    // A null raw answers an error without logging here; a failed prepare has already written its
    // line.
    const int rc = raw ? sqlite3_step(raw) : SQLITE_ERROR;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && raw)
      Log::Error(std::string("Score table: ") + sqlite3_errmsg(db));
    return rc;
  }
  sqlite3* db;
  sqlite3_stmt* raw = nullptr;
};
}  // namespace

bool ScoreTable::EnsureTable() const {
  sqlite3* db = store_.connection();
  if (!db) return false;
  char* message = nullptr;
  if (sqlite3_exec(db, kCreate, nullptr, nullptr, &message) != SQLITE_OK) {
    Log::Error(std::string("Score table cannot be made: ") + (message ? message : "unknown error"));
    // SQLite allocates the message, so it must be released with sqlite3_free, after the log line
    // has used it.
    sqlite3_free(message);
    return false;
  }
  return true;
}

bool ScoreTable::Add(std::string_view board, std::int64_t score, int level, std::string_view date, int keep) {
  if (!EnsureTable()) return false;
  sqlite3* db = store_.connection();
  {
    Statement has(db, kHas);
    has.Text(1, board);
    has.Int(2, score);
    // A score already on the board counts as success, but nothing is written and no commit is
    // notified.
    if (has.Step() == SQLITE_ROW) return true;
  }
  Statement insert(db, kInsert);
  insert.Text(1, board);
  insert.Int(2, score);
  insert.Int(3, level);
  insert.Text(4, date);
  if (insert.Step() != SQLITE_DONE) return false;
  Statement trim(db, kTrim);
  trim.Text(1, board);
  trim.Int(2, keep);
  // With keep 3 and 90, 80, 70 on the board, a 60 is inserted and deleted again here, and Add
  // still answers true.
  trim.Step();
  store_.NotifyCommit();
  return true;
}

std::vector<ScoreTable::Row> ScoreTable::Best(std::string_view board, int count) const {
  std::vector<Row> rows;
  if (!EnsureTable()) return rows;
  Statement best(store_.connection(), kBest);
  best.Text(1, board);
  best.Int(2, count);
  while (best.Step() == SQLITE_ROW) {
    Row row;
    row.id = sqlite3_column_int64(best.raw, 0);
    row.score = sqlite3_column_int64(best.raw, 1);
    row.level = sqlite3_column_int(best.raw, 2);
    // The column's text is valid only until the next step or finalize, so it is copied into the
    // row.
    const unsigned char* text = sqlite3_column_text(best.raw, 3);
    row.date = text ? reinterpret_cast<const char*>(text) : "";
    rows.push_back(row);
  }
  return rows;
}

std::int64_t ScoreTable::NewestId(std::string_view board) const {
  if (!EnsureTable()) return 0;
  Statement newest(store_.connection(), kNewest);
  newest.Text(1, board);
  return newest.Step() == SQLITE_ROW ? sqlite3_column_int64(newest.raw, 0) : 0;
}

std::vector<ScoreTable::BoardRow> ScoreTable::All() const {
  std::vector<BoardRow> rows;
  if (!EnsureTable()) return rows;
  Statement all(store_.connection(), kAll);
  while (all.Step() == SQLITE_ROW) {
    BoardRow r;
    const unsigned char* board = sqlite3_column_text(all.raw, 0);
    r.board = board ? reinterpret_cast<const char*>(board) : "";
    r.row.id = sqlite3_column_int64(all.raw, 1);
    r.row.score = sqlite3_column_int64(all.raw, 2);
    r.row.level = sqlite3_column_int(all.raw, 3);
    const unsigned char* date = sqlite3_column_text(all.raw, 4);
    r.row.date = date ? reinterpret_cast<const char*>(date) : "";
    rows.push_back(std::move(r));
  }
  return rows;
}

bool ScoreTable::Restore(const BoardRow& r) {
  if (!EnsureTable()) return false;
  // Nothing is trimmed here, and an id already in the table breaks the primary key, so the insert
  // fails and the answer is false.
  Statement insert(store_.connection(), kRestore);
  insert.Int(1, r.row.id);
  insert.Text(2, r.board);
  insert.Int(3, r.row.score);
  insert.Int(4, r.row.level);
  insert.Text(5, r.row.date);
  if (insert.Step() != SQLITE_DONE) return false;
  store_.NotifyCommit();
  return true;
}
