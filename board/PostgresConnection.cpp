/*
 * Runs SQL statements over one libpq connection and turns results into rows of optional text. Each
 * Query first makes sure the connection is up, then binds its parameters as text, runs the
 * statement directly or under a prepared name, and copies the result out before libpq's memory is
 * released. Failures go through one place that separates "try again" from a real error. The
 * prepared names belong to the current server session, so reconnecting must empty them before the
 * next statement looks one up.
 */
#include "PostgresConnection.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace {

struct Result {
  PGresult* res = nullptr;
  // PQclear accepts null, so a call that returned no result needs no check here.
  ~Result() { PQclear(res); }
};

// Connection faults (class 08) and shutdowns (57P01-57P03) read as "try again"; a lost connection is
// seen on the connection itself.
bool IsUnavailable(const char* sqlState) {
  if (sqlState == nullptr) return false;
  std::string s(sqlState);
  // The first two characters of an SQLSTATE are its class: "08006" matches by prefix, while the
  // shutdown codes are compared whole because other class 57 codes, such as a cancelled query, are
  // real failures.
  return s.rfind("08", 0) == 0 || s == "57P01" || s == "57P02" || s == "57P03";
}

}  // namespace

PostgresConnection::PostgresConnection(std::string conninfo) : conninfo_(std::move(conninfo)) {
  EnsureConnected();
}

PostgresConnection::~PostgresConnection() {
  PQfinish(conn_);
}

void PostgresConnection::EnsureConnected() {
  // PQstatus reports what the client last saw and sends nothing, so a loss since the last
  // statement shows up when the next one fails.
  if (conn_ != nullptr && PQstatus(conn_) == CONNECTION_OK) return;
  // A new session on the server: what was prepared on the old one is gone.
  prepared_.clear();
  if (conn_ == nullptr) {
    conn_ = PQconnectdb(conninfo_.c_str());
  } else {
    // PQreset reconnects with the parameters of the first attempt and keeps the same conn_ object.
    PQreset(conn_);
  }
  if (PQstatus(conn_) != CONNECTION_OK) {
    std::string message = PQerrorMessage(conn_);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    throw Unavailable("PostgreSQL unreachable: " + message);
  }
  Result r{PQexec(conn_, "SET client_min_messages TO warning")};
}

void PostgresConnection::Throw(const char* sqlState, std::string message) {
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  // The connection's status is checked too, since a broken link often yields an error without any
  // SQLSTATE.
  if (PQstatus(conn_) != CONNECTION_OK || IsUnavailable(sqlState))
    throw Unavailable("PostgreSQL: " + message);
  throw Failed("PostgreSQL: " + message);
}

const std::string& PostgresConnection::Prepared(const std::string& sql, int params) {
  auto found = prepared_.find(sql);
  if (found != prepared_.end()) return found->second;
  // Names are unique within a session because entries are added one at a time and removed only all
  // together: with two statements held, the next is "board3".
  std::string name = "board" + std::to_string(prepared_.size() + 1);
  Result r{PQprepare(conn_, name.c_str(), sql.c_str(), params, nullptr)};
  if (PQresultStatus(r.res) != PGRES_COMMAND_OK) {
    Throw(r.res ? PQresultErrorField(r.res, PG_DIAG_SQLSTATE) : nullptr,
          r.res ? PQresultErrorMessage(r.res) : PQerrorMessage(conn_));
  }
  // The returned reference stays valid while later statements are added, as an unordered_map does
  // not move its elements when it grows.
  return prepared_.emplace(sql, std::move(name)).first->second;
}

std::vector<SqlConnection::Row> PostgresConnection::Query(const std::string& sql,
                                                          const std::vector<Value>& params) {
  EnsureConnected();
  // Sized once up front: values points into these strings, so they must not move before the
  // statement has run.
  std::vector<std::string> texts(params.size());
  std::vector<const char*> values(params.size(), nullptr);
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (std::holds_alternative<std::int64_t>(params[i])) {
      texts[i] = std::to_string(std::get<std::int64_t>(params[i]));
      // A parameter that is neither integer nor string keeps its null pointer, which libpq sends
      // as SQL NULL.
      values[i] = texts[i].c_str();
    } else if (std::holds_alternative<std::string>(params[i])) {
      values[i] = std::get<std::string>(params[i]).c_str();
    }
  }
  const int count = static_cast<int>(params.size());
  // Statements without parameters (BEGIN, COMMIT, the schema) run as they are.
  Result r{count == 0 ? PQexecParams(conn_, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0)
                      : PQexecPrepared(conn_, Prepared(sql, count).c_str(), count, values.data(), nullptr,
                                       nullptr, 0)};
  ExecStatusType status = PQresultStatus(r.res);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    Throw(r.res ? PQresultErrorField(r.res, PG_DIAG_SQLSTATE) : nullptr,
          r.res ? PQresultErrorMessage(r.res) : PQerrorMessage(conn_));
  }
  const char* tuples = PQcmdTuples(r.res);
  // PQcmdTuples gives an empty string for commands that count no rows, such as BEGIN, and these
  // set the count to 0.
  changed_ = (tuples != nullptr && *tuples != '\0') ? std::strtoll(tuples, nullptr, 10) : 0;
  std::vector<Row> rows;
  int n = PQntuples(r.res);
  int columns = PQnfields(r.res);
  rows.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    Row row;
    row.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      // PQgetvalue returns an empty string for NULL as well, so this test is what keeps NULL and
      // empty text apart.
      if (PQgetisnull(r.res, i, c)) {
        row.emplace_back();
      } else {
        row.emplace_back(
            std::string(PQgetvalue(r.res, i, c), static_cast<std::size_t>(PQgetlength(r.res, i, c))));
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}
