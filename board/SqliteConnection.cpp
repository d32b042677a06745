#include "SqliteConnection.h"

#include <sqlite3.h>

#include <cstdio>

#include <chrono>
#include <thread>

namespace {

// A kept statement is reset (and its values unbound) however its use ends.
struct Use {
  sqlite3_stmt* stmt;
  ~Use() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

// Another connection holds the write lock: try again in a millisecond, until the connection's budget is
// spent (then the statement fails with SQLITE_BUSY).
int RetrySoon(void* budgetMs, int tries) {
  if (tries >= *static_cast<int*>(budgetMs)) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path, int busyMs) : path_(path), busyMs_(busyMs) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw Failed("cannot open the board database " + path + ": " + message);
  }
  // Counted in tries of about a millisecond each (a sleep is never shorter than asked).
  sqlite3_busy_handler(db_, RetrySoon, &busyMs_);
  Query("PRAGMA journal_mode=WAL");
  Query("PRAGMA synchronous=NORMAL");
}

SqliteConnection::~SqliteConnection() {
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

sqlite3_stmt* SqliteConnection::Prepared(const std::string& sql) {
  auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    throw Failed(std::string("SQLite: ") + sqlite3_errmsg(db_));
  }
  statements_.emplace(sql, stmt);
  return stmt;
}

std::vector<SqlConnection::Row> SqliteConnection::Query(const std::string& sql,
                                                        const std::vector<Value>& params) {
  Use s{Prepared(sql)};
  // "$1" style names are numbered by SQLite in order of first use; bind by name so the order never matters.
  for (std::size_t i = 0; i < params.size(); ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "$%zu", i + 1);
    int index = sqlite3_bind_parameter_index(s.stmt, name);
    if (index == 0) continue;
    const Value& v = params[i];
    if (std::holds_alternative<std::int64_t>(v)) {
      sqlite3_bind_int64(s.stmt, index, std::get<std::int64_t>(v));
    } else if (std::holds_alternative<std::string>(v)) {
      const std::string& text = std::get<std::string>(v);
      sqlite3_bind_text(s.stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_null(s.stmt, index);
    }
  }
  std::vector<Row> rows;
  for (;;) {
    int rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      if (rc == SQLITE_BUSY) throw Unavailable(std::string("SQLite busy: ") + sqlite3_errmsg(db_));
      throw Failed(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    int columns = sqlite3_column_count(s.stmt);
    Row row;
    row.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      if (sqlite3_column_type(s.stmt, c) == SQLITE_NULL) {
        row.emplace_back();
      } else {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, c));
        row.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s.stmt, c))));
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::int64_t SqliteConnection::ChangedRows() const {
  return sqlite3_changes(db_);
}

void SqliteConnection::BeginWrite() {
  Query("BEGIN IMMEDIATE");
}
