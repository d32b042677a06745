#pragma once

#include <memory>
#include <string>

#include "BoardOptions.h"
#include "ConnectionPool.h"
#include "RankMirror.h"
#include "RateLimiter.h"
#include "TopCache.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// The board's HTTP/JSON API under /v1 (docs/board.md lists it with examples). Errors are JSON
// {"error": {"code": "...", "message": "..."}} with a stable code; a database that is down answers 503
// "unavailable" so a client tries again later.
class BoardServer {
 public:
  BoardServer(const BoardOptions& options, ConnectionPool& pool);
  ~BoardServer();
  BoardServer(const BoardServer&) = delete;
  BoardServer& operator=(const BoardServer&) = delete;

  // False when https was asked for and the certificate or key cannot be used.
  bool Usable() const;
  // Binds host:port (port 0: any free one); false when the address is taken.
  bool Bind();
  int Port() const { return port_; }
  // Answers requests until Stop().
  void Serve();
  void Stop();

 private:
  struct Caller;
  void Routes();
  // Fills res with the JSON error; always false, so handlers can `return Fail(...)`.
  static bool Fail(httplib::Response& res, int status, const std::string& code, const std::string& message);
  bool Admit(const httplib::Request& req, httplib::Response& res, const std::string& key,
             RateLimiter& limiter);
  // The signed-in player of an "Authorization: Bearer TOKEN" request; false (res filled) when there is none.
  bool Authorize(const httplib::Request& req, httplib::Response& res, std::int64_t& player);
  // Runs a database request, answering 503 when the database cannot be reached.
  template <typename F>
  void Guarded(httplib::Response& res, F&& work);

  const BoardOptions& options_;
  ConnectionPool& pool_;
  RateLimiter perToken_;
  RateLimiter perAddress_;
  std::unique_ptr<TopCache> top_;      // none with --cache-refresh 0
  std::unique_ptr<RankMirror> ranks_;  // none with --cache-refresh 0 or --rank-mirror 0
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  int listener_ = -1;  // the listening socket, once bound
};
