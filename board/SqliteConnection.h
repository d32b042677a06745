#pragma once

#include <string>
#include <unordered_map>

#include "SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

// A connection to the board's SQLite file, in write-ahead-log mode so that readers never wait for the
// verifying process's commits; a writer waits up to busyMs for another process's write lock, trying again
// every millisecond (SQLite's own busy timeout sleeps up to 100 ms between tries, the tail of every
// contended write). Each statement text is compiled once per connection and kept.
class SqliteConnection : public SqlConnection {
 public:
  // Opens (creating) the file at path. Throws Failed naming the file when it cannot be opened.
  explicit SqliteConnection(const std::string& path, int busyMs = 10000);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  std::vector<Row> Query(const std::string& sql, const std::vector<Value>& params = {}) override;
  std::int64_t ChangedRows() const override;
  void BeginWrite() override;
  const char* ClaimSuffix() const override { return ""; }
  const char* Kind() const override { return "sqlite"; }

 private:
  sqlite3_stmt* Prepared(const std::string& sql);

  sqlite3* db_ = nullptr;
  std::string path_;
  int busyMs_;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};
