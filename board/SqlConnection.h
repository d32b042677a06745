#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// One connection to the board's database. Statements are plain SQL with numbered parameters ($1, $2, ...
// each first used in ascending order), which both SQLite and PostgreSQL read the same way; values are always
// bound, never spliced into the text. Results come back as text (NULL as an empty optional), so the board's
// queries are written once for both databases.
// Not thread-safe: one thread uses a connection at a time (ConnectionPool hands them out).
class SqlConnection {
 public:
  using Value = std::variant<std::nullptr_t, std::int64_t, std::string>;
  using Row = std::vector<std::optional<std::string>>;

  // The database cannot be reached (the server is down or restarting): the request may be tried again.
  struct Unavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  // The statement failed for another reason (a broken constraint, a fault in the SQL).
  struct Failed : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  virtual ~SqlConnection() = default;

  // Runs one statement; its rows, if any. Throws Unavailable or Failed.
  virtual std::vector<Row> Query(const std::string& sql, const std::vector<Value>& params = {}) = 0;
  // Rows changed by the last INSERT, UPDATE or DELETE run by Query.
  virtual std::int64_t ChangedRows() const = 0;
  // Starts a transaction that will write: PostgreSQL "BEGIN", SQLite "BEGIN IMMEDIATE" (which takes the
  // file's write lock at once, so two verifying processes never claim the same row and a transaction never
  // fails halfway on a lock it could not upgrade).
  virtual void BeginWrite() = 0;
  // What a claiming SELECT ends with: " FOR UPDATE SKIP LOCKED" on PostgreSQL, nothing on SQLite.
  virtual const char* ClaimSuffix() const = 0;
  // "sqlite" or "postgresql".
  virtual const char* Kind() const = 0;
};
