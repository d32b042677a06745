#pragma once

#include <string>
#include <unordered_map>

#include "SqlConnection.h"

struct pg_conn;

// A connection to PostgreSQL through libpq. A connection that was lost (the server restarted) is
// re-established before the next statement; the statement that met the loss throws Unavailable, so the
// caller's transaction is tried again as a whole or answered as "try again later". A statement with
// parameters is prepared (parsed and planned) once per connection and then only executed.
class PostgresConnection : public SqlConnection {
 public:
  // conninfo: a postgresql:// URI or key=value string. Throws Unavailable when the server cannot be reached.
  explicit PostgresConnection(std::string conninfo);
  ~PostgresConnection() override;
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  std::vector<Row> Query(const std::string& sql, const std::vector<Value>& params = {}) override;
  std::int64_t ChangedRows() const override { return changed_; }
  void BeginWrite() override { Query("BEGIN"); }
  const char* ClaimSuffix() const override { return " FOR UPDATE SKIP LOCKED"; }
  const char* Kind() const override { return "postgresql"; }

 private:
  void EnsureConnected();
  // The name of sql prepared on this connection, preparing it the first time.
  const std::string& Prepared(const std::string& sql, int params);
  [[noreturn]] void Throw(const char* sqlState, std::string message);

  std::string conninfo_;
  std::unordered_map<std::string, std::string> prepared_;  // statement text -> its name on the server
  pg_conn* conn_ = nullptr;
  std::int64_t changed_ = 0;
};
