/*
 * Serves the board's HTTP or HTTPS interface, mostly as JSON. The constructor sets up the server
 * and registers the routes; then Bind takes the port, Serve answers requests and Stop ends it. A
 * request is first counted against its address, then its handler runs inside Guarded, checks the
 * token with Authorize where the route belongs to one player, and borrows a BoardStore through the
 * pool. Top and rank reads use the copies in memory when those were created, and writes report
 * their version to them.
 */
#include "BoardServer.h"

#include <httplib.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "Secrets.h"
#include "VerificationWorker.h"
#include "platform/services/DisplayName.h"

using nlohmann::json;

namespace {

void SendJson(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

// Shared by the leaderboard and rank routes, so an entry has the same fields in each.
json EntryJson(const BoardStore::Entry& e) {
  return {{"rank", e.rank}, {"player", e.player}, {"name", e.name}, {"score", e.score}, {"level", e.level}};
}

// A whole number from first to last, or false.
bool ParseInt(const std::string& text, std::int64_t first, std::int64_t last, std::int64_t& out) {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < first || v > last) return false;
  out = v;
  return true;
}

// At most 18 digits always fit a 64-bit integer, so std::stoll on the match cannot overflow or
// throw. A longer id matches no route and ends as a 404 from the error handler.
const char* kIdPattern = R"((\d{1,18}))";

}  // namespace

// A certificate path selects the TLS server. BoardOptions::Parse has made sure that a key came
// with it; whether the files could be used is what Usable tells.
BoardServer::BoardServer(const BoardOptions& options, ConnectionPool& pool)
    : options_(options),
      pool_(pool),
      perToken_(options.ratePerToken),
      perAddress_(options.ratePerAddress),
      server_(options.tlsCert.empty()
                  ? std::make_unique<httplib::Server>()
                  : std::make_unique<httplib::SSLServer>(options.tlsCert.c_str(), options.tlsKey.c_str())) {
  // A refresh of 0 leaves both pointers null, even with --rank-mirror 1, and the handlers then go
  // to the database. Every use of top_ and ranks_ has to test for null.
  if (options_.cacheRefreshMs > 0) {
    top_ = std::make_unique<TopCache>(pool_, options_.maxLimit, options_.cacheRefreshMs);
    if (options_.rankMirror) ranks_ = std::make_unique<RankMirror>(pool_, options_.cacheRefreshMs);
  }
  const int threads = options_.threads;
  // The lambda runs later, when listening starts, so it holds its own copy of the count. The
  // server takes ownership of the pool it returns.
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  server_->set_payload_max_length(static_cast<std::size_t>(options_.maxBody));
  server_->set_read_timeout(10, 0);
  // A game keeps its connection: cpp-httplib's default closes it after 5 requests.
  server_->set_keep_alive_max_count(10000);
  // A kept-open connection holds its thread while it waits for the next request: an idle one is closed
  // soon, so that connections beyond --threads wait seconds rather than for as long as others stay open.
  server_->set_keep_alive_timeout(options_.keepAliveS);
  // SO_REUSEADDR only: cpp-httplib's default adds SO_REUSEPORT, which would let a second board start on a
  // port in use and share its connections unnoticed.
  // TCP_NODELAY (inherited by accepted connections): an answer leaves at once instead of waiting out the
  // client's delayed acknowledgement (40 ms a read on keep-alive connections).
  server_->set_socket_options([this](int sock) {
    // Kept for Bind, which calls listen() on this socket a second time.
    listener_ = sock;
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  });
  // Sent with every answer, errors included: without the exposed header a script in the browser
  // build could not read Retry-After.
  server_->set_default_headers({{"Access-Control-Allow-Origin", options_.corsOrigin},
                                {"Access-Control-Expose-Headers", "Retry-After"},
                                {"Vary", "Origin"}});
  Routes();
}

BoardServer::~BoardServer() = default;

// Always returns false, so that a bool function can refuse with a single return Fail(...).
bool BoardServer::Fail(httplib::Response& res, int status, const std::string& code,
                       const std::string& message) {
  SendJson(res, status, {{"error", {{"code", code}, {"message", message}}}});
  return false;
}

// On false the 429 answer is already in res and the caller only has to return. Retry-After is 60
// because the limits are counted per minute.
bool BoardServer::Admit(const httplib::Request&, httplib::Response& res, const std::string& key,
                        RateLimiter& limiter) {
  if (limiter.Allow(key)) return true;
  res.set_header("Retry-After", "60");
  return Fail(res, 429, "rate_limited", "too many requests this minute; try again later");
}

// Turns a lost database into a 503 that tells the client when to retry. Only Unavailable is
// caught; any other exception passes through to the exception handler and becomes a 500. Database
// work in a handler therefore belongs inside the callback.
template <typename F>
void BoardServer::Guarded(httplib::Response& res, F&& work) {
  try {
    work();
  } catch (const SqlConnection::Unavailable& e) {
    std::fprintf(stderr, "board: database unavailable: %s\n", e.what());
    res.set_header("Retry-After", "5");
    Fail(res, 503, "unavailable", "the board's database is not reachable; try again shortly");
  }
}

// On true, player holds the id of the token's owner; on false, res already holds a 401 or 429 and
// the handler must just return.
bool BoardServer::Authorize(const httplib::Request& req, httplib::Response& res, std::int64_t& player) {
  const std::string header = req.get_header_value("Authorization");
  const std::string prefix = "Bearer ";
  // The size test refuses a header that is the bare prefix with an empty token behind it.
  if (header.rfind(prefix, 0) != 0 || header.size() == prefix.size()) {
    return Fail(res, 401, "unauthorized", "this request needs the header Authorization: Bearer TOKEN");
  }
  const std::string hash = Secrets::Sha256Hex(header.substr(prefix.size()));
  // Counted before the lookup, so a token over its limit costs no query, and a token that belongs
  // to nobody is counted as well.
  if (!Admit(req, res, "t:" + hash, perToken_)) return false;
  auto found = pool_.With([&](BoardStore& s) { return s.PlayerByTokenHash(hash); });
  if (!found) return Fail(res, 401, "unauthorized", "the token belongs to no player");
  player = found->id;
  return true;
}

void BoardServer::Routes() {
  httplib::Server& s = *server_;
  // Every request counts against its address first; CORS preflights are answered without a database.
  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // Returns before Admit, so a preflight uses up none of the address's requests.
    if (req.method == "OPTIONS") {
      res.status = 204;
      res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS");
      res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
      res.set_header("Access-Control-Max-Age", "86400");
      return httplib::Server::HandlerResponse::Handled;
    }
    // Health checks (a balancer's, a start script's) are not counted.
    if (req.path != "/v1/health" && !Admit(req, res, "a:" + req.remote_addr, perAddress_)) {
      // Admit has filled in the 429; Handled keeps the request from reaching its route.
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // cpp-httplib calls this for error statuses, those set by the handlers too. A body written by
  // Fail or SendJson must stay, or a 409 would lose its submission id; the rest gives the
  // library's own bare errors the same JSON shape.
  s.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    if (!res.body.empty()) return;
    if (res.status == 413 && req.get_header_value("Content-Type") == "application/x-www-form-urlencoded") {
      // cpp-httplib reads form bodies only up to 8 KiB: a record is sent as application/octet-stream.
      Fail(res, 413, "body_too_large", "send the record as Content-Type: application/octet-stream");
    } else if (res.status == 413) {
      Fail(res, 413, "body_too_large", "the request body is larger than the board accepts");
    } else if (res.status == 404) {
      Fail(res, 404, "not_found", "no such path");
    } else if (res.status == 400) {
      Fail(res, 400, "bad_request", "the request could not be read");
    } else {
      Fail(res, res.status, "error", "the request failed");
    }
  });
  // The exception arrives as a pointer, and rethrowing it is the way to its message. That text
  // goes to stderr only; the client gets a fixed sentence.
  s.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
    std::string what = "unknown";
    try {
      std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    std::fprintf(stderr, "board: error on %s %s: %s\n", req.method.c_str(), req.path.c_str(), what.c_str());
    Fail(res, 500, "internal", "the board failed on this request");
  });

  s.Get("/v1/health", [this](const httplib::Request&, httplib::Response& res) {
    Guarded(res, [&] {
      // Asks the database as well, so with the database unreachable the health check answers 503
      // rather than ok.
      const std::string kind = pool_.With([](BoardStore& st) { return st.Ping(); });
      SendJson(res, 200, {{"status", "ok"}, {"database", kind}});
    });
  });

  s.Post("/v1/players", [this](const httplib::Request&, httplib::Response& res) {
    Guarded(res, [&] {
      // The store is handed only the hash, so this answer is where the client learns its token.
      const std::string token = Secrets::NewToken();
      const std::string hash = Secrets::Sha256Hex(token);
      auto [id, name] = pool_.With([&](BoardStore& st) {
        std::int64_t now = VerificationWorker::NowMs();
        // The last six digits of the clock in milliseconds, without leading zeros: 1700000123456
        // gives player-123456, 1700000000042 gives player-42.
        std::string fallback = "player-" + std::to_string(now % 1000000);
        std::int64_t player = st.RegisterPlayer(hash, fallback, now);
        return std::make_pair(player, fallback);
      });
      SendJson(res, 201, {{"player", id}, {"token", token}, {"name", name}});
    });
  });

  s.Put("/v1/players/me/name", [this](const httplib::Request& req, httplib::Response& res) {
    Guarded(res, [&] {
      std::int64_t player = 0;
      if (!Authorize(req, res, player)) return;
      // With false as the last argument a malformed body yields a discarded value instead of an
      // exception, which would have ended as a 500.
      const json body = json::parse(req.body, nullptr, false);
      // The order matters: body is const, and [] on a const object requires the key to exist, so
      // contains has to come first.
      if (body.is_discarded() || !body.is_object() || !body.contains("name") || !body["name"].is_string()) {
        Fail(res, 400, "bad_request", "the body is JSON {\"name\": \"...\"}");
        return;
      }
      const std::string name = body["name"].get<std::string>();
      const std::string problem = DisplayName::Problem(name, options_.nameMin, options_.nameMax);
      if (!problem.empty()) {
        Fail(res, 400, "invalid_name", problem);
        return;
      }
      const std::int64_t version = pool_.With([&](BoardStore& st) { return st.SetName(player, name); });
      // Both copies are told the version of this change before the answer leaves, as they are for
      // a verified run in the session route.
      if (top_) top_->Observe(version);
      if (ranks_) ranks_->Observe(version);
      SendJson(res, 200, {{"player", player}, {"name", name}});
    });
  });

  s.Post("/v1/players/me/chain/reset", [this](const httplib::Request& req, httplib::Response& res) {
    Guarded(res, [&] {
      std::int64_t player = 0;
      if (!Authorize(req, res, player)) return;
      pool_.With([&](BoardStore& st) {
        st.ResetChain(player);
        // Just a value for With to pass back; nothing reads it.
        return 0;
      });
      SendJson(res, 200, {{"player", player}, {"chain", "fresh"}});
    });
  });

  s.Post("/v1/sessions", [this](const httplib::Request& req, httplib::Response& res) {
    Guarded(res, [&] {
      std::int64_t player = 0;
      if (!Authorize(req, res, player)) return;
      if (req.body.empty()) {
        Fail(res, 400, "empty_record", "the body is a session record, and it is empty");
        return;
      }
      // Submit has three outcomes: played by someone else (403), sent before (409), or newly
      // queued (202). The answer is 202 because the run is not verified yet; the client follows
      // Location to learn how it ended.
      auto submitted = pool_.With([&](BoardStore& st) {
        return st.Submit(player, req.body, VerificationWorker::NowMs(), options_.refuseCopies != 0);
      });
      if (submitted.playedByOther) {
        Fail(res, 403, "duplicate_record", "this run was already submitted by another player");
        return;
      }
      if (submitted.duplicate) {
        // Built by hand instead of through Fail, because the error also carries the id of the
        // earlier submission.
        SendJson(res, 409,
                 {{"error",
                   {{"code", "already_submitted"},
                    {"message", "this record was submitted before"},
                    {"submission", submitted.id}}}});
        return;
      }
      res.set_header("Location", "/v1/sessions/" + std::to_string(submitted.id));
      SendJson(res, 202, {{"submission", submitted.id}, {"status", "queued"}});
    });
  });

  s.Get(std::string("/v1/sessions/") + kIdPattern,
        [this](const httplib::Request& req, httplib::Response& res) {
          Guarded(res, [&] {
            std::int64_t player = 0;
            if (!Authorize(req, res, player)) return;
            const std::int64_t id = std::stoll(req.matches[1]);
            auto found = pool_.With([&](BoardStore& st) { return st.SubmissionById(id); });
            // A client that sees its run verified finds it in the top N it reads next.
            if (found && top_) top_->Observe(found->rankedVersion);
            if (found && ranks_) ranks_->Observe(found->rankedVersion);
            // Another player's submission gets the same 404 as a missing one, so the answer does
            // not tell which ids exist.
            if (!found || found->player != player) {
              Fail(res, 404, "not_found", "no submission of this player has that id");
              return;
            }
            json body = {{"submission", found->id}, {"status", found->state}};
            // code, reason and result are left out while they are empty. result is stored as JSON
            // text and parsed here, so that it is nested in the answer as JSON and not as a quoted
            // string.
            if (!found->code.empty()) body["code"] = found->code;
            if (!found->reason.empty()) body["reason"] = found->reason;
            if (!found->result.empty()) body["result"] = json::parse(found->result, nullptr, false);
            SendJson(res, 200, body);
          });
        });

  s.Get("/v1/leaderboard", [this](const httplib::Request& req, httplib::Response& res) {
    Guarded(res, [&] {
      std::int64_t limit = 10;
      if (req.has_param("limit") && !ParseInt(req.get_param_value("limit"), 1, options_.maxLimit, limit)) {
        Fail(res, 400, "invalid_limit",
             "limit is a whole number from 1 to " + std::to_string(options_.maxLimit));
        return;
      }
      // Body returns finished JSON text, so it is sent as it is, without SendJson and without a
      // query.
      if (top_) {
        res.status = 200;
        res.set_content(top_->Body(static_cast<int>(limit)), "application/json");
        return;
      }
      auto entries = pool_.With([&](BoardStore& st) { return st.Top(static_cast<int>(limit)); });
      json list = json::array();
      for (const auto& e : entries) list.push_back(EntryJson(e));
      SendJson(res, 200, {{"entries", list}});
    });
  });

  // Shared by the two rank routes, which differ in where the player id comes from. The caller
  // provides Guarded, since this may query the database.
  const auto rank = [this](const httplib::Request& req, httplib::Response& res, std::int64_t player) {
    std::int64_t around = 0;
    // Without the parameter around stays 0 and no neighbours are listed. The bound is half of
    // --max-limit: 100 allows 0 to 50.
    if (req.has_param("around") &&
        !ParseInt(req.get_param_value("around"), 0, options_.maxLimit / 2, around)) {
      Fail(res, 400, "invalid_limit",
           "around is a whole number from 0 to " + std::to_string(options_.maxLimit / 2));
      return;
    }
    // From memory when the copy holds the player; unranked or unknown players, or a copy still being
    // read, are the database's to answer.
    std::optional<RankMirror::Place> place =
        ranks_ ? ranks_->PlaceOf(player, static_cast<int>(around)) : std::nullopt;
    bool exists = place.has_value();
    if (!place) {
      // Three cases leave here: an unknown player has exists false and gets a 404; a known but
      // unranked one has exists true and no place; a ranked one has both. Neighbours are queried
      // only when asked for.
      place = pool_.With([&](BoardStore& st) -> std::optional<RankMirror::Place> {
        BoardStore::Standing standing = st.StandingOf(player);
        exists = standing.known;
        if (!standing.entry) return std::nullopt;
        return RankMirror::Place{*standing.entry, around > 0
                                                      ? st.Around(*standing.entry, static_cast<int>(around))
                                                      : std::vector<BoardStore::Entry>{}};
      });
    }
    if (!exists) {
      Fail(res, 404, "not_found", "no player has that id");
      return;
    }
    // An unranked player 7 gets {"player": 7, "rank": null}, and an empty list if around was
    // given, so the client can tell this from the 404.
    json body = place ? EntryJson(place->entry) : json{{"player", player}, {"rank", nullptr}};
    if (around > 0) {
      json list = json::array();
      if (place) {
        for (const auto& e : place->around) list.push_back(EntryJson(e));
      }
      body["around"] = list;
    }
    SendJson(res, 200, body);
  };
  // rank is captured by value: it is a local of Routes, which has long returned when a request
  // arrives.
  s.Get("/v1/players/me/rank", [this, rank](const httplib::Request& req, httplib::Response& res) {
    Guarded(res, [&] {
      std::int64_t player = 0;
      if (Authorize(req, res, player)) rank(req, res, player);
    });
  });
  s.Get(std::string("/v1/players/") + kIdPattern + "/rank",
        [this, rank](const httplib::Request& req, httplib::Response& res) {
          // No Authorize here: a rank by id is open to any client, counted only against its
          // address.
          Guarded(res, [&] { rank(req, res, std::stoll(req.matches[1])); });
        });

  s.Get(std::string("/v1/players/") + kIdPattern + "/best/record",
        [this](const httplib::Request& req, httplib::Response& res) {
          Guarded(res, [&] {
            const std::int64_t player = std::stoll(req.matches[1]);
            auto record = pool_.With([&](BoardStore& st) { return st.BestRecord(player); });
            if (!record) {
              Fail(res, 404, "not_found", "that player has no verified run");
              return;
            }
            // The id is a number, so the quoted file name needs no escaping.
            res.set_header("Content-Disposition",
                           "attachment; filename=\"floorshot-best-" + std::to_string(player) + ".record\"");
            res.set_content(*record, "application/octet-stream");
          });
        });
}

// False when the TLS server could not be set up from its certificate and key; worth asking before
// Bind.
bool BoardServer::Usable() const {
  return server_->is_valid();
}

// Separate from Serve so that the port is known before the first answer. With port 0 the system
// picks one and port_ receives it; port_ means something only after true, since a fixed port is
// stored before the attempt.
bool BoardServer::Bind() {
  bool bound = false;
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port(options_.host);
    bound = port_ > 0;
  } else {
    port_ = options_.port;
    bound = server_->bind_to_port(options_.host, options_.port);
  }
  // cpp-httplib listens with a backlog of 5: a burst of new connections would wait out SYN retries (1 s).
  // listen() again on the bound socket only raises the backlog.
  if (bound && listener_ >= 0) listen(listener_, 1024);
  return bound;
}

// Needs a successful Bind. Blocks the calling thread until the server stops, so Stop has to come
// from another one.
void BoardServer::Serve() {
  server_->listen_after_bind();
}

void BoardServer::Stop() {
  server_->stop();
}
