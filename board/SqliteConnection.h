#pragma once

#include <string>

#include "SqlConnection.h"

struct sqlite3;

// A connection to the board's SQLite file, in write-ahead-log mode so that readers never wait for the
// verifying process's commits; a writer waits up to busyMs for another process's write lock.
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
  sqlite3* db_ = nullptr;
  std::string path_;
};
