// The board's HTTP API on each database: registration, names, tokens, bodies, limits, CORS and rates.
#include <gtest/gtest.h>

#include <regex>

#include "BoardTest.h"
#include "Secrets.h"

using nlohmann::json;

// Drives a running board from outside and checks each answer twice where it matters: the status
// and error code the client sees, and the rows the database holds afterwards. The fixture adds
// nothing to BoardTest, whose helpers carry the tests. StartBoard comes first, with options that
// shrink a limit where a test has to reach it; Register then yields the id and token that Send and
// Submit act for. Rows and Count read the tables directly, so a refusal that still stored
// something would show.
class BoardApi : public BoardTest {};

TEST_P(BoardApi, HealthAndCorsAnswerTheBrowserBuildsOrigin) {
  StartBoard({"--cors-origin", "https://play.floorshot.example"});
  Reply health = Send("GET", "/v1/health");
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(health.body["status"], "ok");
  EXPECT_EQ(health.body["database"], GetParam() == BoardDb::SQLite ? "sqlite" : "postgresql");
  EXPECT_EQ(health.header("Access-Control-Allow-Origin"), "https://play.floorshot.example");

  // The preflight carries no token, as browsers send none with it, and has to succeed before they
  // send the real request. Authorization must be among the allowed headers because the API takes
  // its token there.
  Reply preflight =
      Send("OPTIONS", "/v1/sessions", "", "",
           {{"Origin", "https://play.floorshot.example"}, {"Access-Control-Request-Method", "POST"}});
  EXPECT_EQ(preflight.status, 204);
  EXPECT_EQ(preflight.header("Access-Control-Allow-Origin"), "https://play.floorshot.example");
  EXPECT_NE(preflight.header("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
  EXPECT_NE(preflight.header("Access-Control-Allow-Methods").find("POST"), std::string::npos);

  Reply unknown = Send("GET", "/v1/nothing-here");
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(unknown.body["error"]["code"], "not_found");
}

TEST_P(BoardApi, RegistrationGivesRandomTokensAndKeepsOnlyTheirHashes) {
  StartBoard();
  Player a = Register(), b = Register();
  const std::regex hex64("[0-9a-f]{64}");
  EXPECT_TRUE(std::regex_match(a.token, hex64)) << a.token;
  EXPECT_NE(a.token, b.token);
  EXPECT_NE(a.id, b.id);
  auto rows = Rows("SELECT id, token_hash FROM players ORDER BY id");
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) {
    // Rows come back by id, not by player variable, so each is matched to its player first; an id
    // that is not a's counts as b's, which the two-row check above allows.
    const Player& p = std::stoll(row[0]) == a.id ? a : b;
    EXPECT_EQ(row[1], Secrets::Sha256Hex(p.token));
    EXPECT_NE(row[1], p.token);
  }
  // The token works, and its hash does not.
  EXPECT_EQ(Send("PUT", "/v1/players/me/name", R"({"name":"Alice"})", a.token).status, 200);
  // The stored hash is sent as if it were the token: reading the players table must not be enough
  // to act as a player.
  EXPECT_EQ(Send("PUT", "/v1/players/me/name", R"({"name":"Mallory"})", rows[0][1]).status, 401);
}

TEST_P(BoardApi, WrongTokensAreRefusedAndNothingIsStored) {
  StartBoard();
  Player a = Register();
  const std::string record = fake::Record(fake::Report(
      json::object(), {{"PREF_GOLD", 1}}, "2020-06-01 10:00:00", "2020-06-01 10:01:00", {{10, 1}}));
  // From no header at all, through a wrong scheme and an empty token, to a real token one
  // character too long and a well-formed one that was given to nobody.
  const std::vector<std::string> authorizations = {"",
                                                   "Basic " + a.token,
                                                   "Bearer ",
                                                   "Bearer " + a.token + "0",
                                                   "Bearer " + Secrets::NewToken(),
                                                   "Bearer ' OR '1'='1"};
  for (const std::string& authorization : authorizations) {
    SCOPED_TRACE("Authorization: " + authorization);
    std::vector<std::pair<std::string, std::string>> h;
    if (!authorization.empty()) h.emplace_back("Authorization", authorization);
    for (const auto& [method, path, body] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"POST", "/v1/sessions", record},
             {"PUT", "/v1/players/me/name", R"({"name":"Mallory"})"},
             {"GET", "/v1/players/me/rank", ""},
             {"POST", "/v1/players/me/chain/reset", ""}}) {
      // The token argument stays empty so that the header in h is the only credential sent.
      Reply r = Send(method, path, body, "", h);
      EXPECT_EQ(r.status, 401) << method << " " << path;
      EXPECT_EQ(r.body["error"]["code"], "unauthorized");
    }
  }
  EXPECT_EQ(Count("sessions"), 0);
  // rfind from position 0 is a prefix test: the name given at registration is still there, so no
  // "Mallory" got through.
  EXPECT_EQ(Rows("SELECT name FROM players")[0][0].rfind("player-", 0), 0u);
  // Another player's submission is not found under one's own token.
  Player b = Register();
  // The same record that was refused above is now taken with a valid token, so the refusals left
  // nothing behind that would make it a repeat.
  std::int64_t id = Submit(a, record);
  ASSERT_NE(id, 0);
  // 404, not 403: b is not told that the submission exists.
  EXPECT_EQ(Send("GET", "/v1/sessions/" + std::to_string(id), "", b.token).status, 404);
}

TEST_P(BoardApi, NamesAreCheckedAndRefusedNamesAreNotStored) {
  StartBoard();
  Player a = Register();
  struct Case {
    std::string name;
    bool accepted;
  };
  // The lengths sit on both sides of each bound: 3 and 16 characters pass, 2 and 17 do not. The
  // name with a NUL is built with its length of 8, since a plain literal would end at "nul" and be
  // a valid name.
  const Case cases[] = {
      {"Alice", true},
      {"Bob_2", true},
      {"Ann-Marie J.", true},
      {"abc", true},
      {"sixteen chars ok", true},
      {"ab", false},
      {"seventeen chars x", false},
      {"tab\there", false},
      {std::string("nul\0name", 8), false},
      {"bell\x07", false},
      {"x'; DROP TABLE players;--", false},
      {"Robert\"); --", false},
      {"../../etc/passwd", false},
      {"C:\\Windows", false},
      {"<script>", false},
      {" leading", false},
      {"trailing ", false},
      {"two  spaces", false},
      {"caf\xc3\xa9", false},
  };
  std::string stored = Rows("SELECT name FROM players")[0][0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // dump() escapes quotes, backslashes and control characters, so the body is valid JSON and a
    // refusal is about the name, not the syntax.
    Reply r = Send("PUT", "/v1/players/me/name", json{{"name", c.name}}.dump(), a.token);
    if (c.accepted) {
      EXPECT_EQ(r.status, 200);
      stored = c.name;
    } else {
      EXPECT_EQ(r.status, 400);
      EXPECT_EQ(r.body["error"]["code"], "invalid_name");
      EXPECT_FALSE(r.body["error"]["message"].get<std::string>().empty());
    }
    // Checked after every case: stored moves only on acceptance, so through all the refusals the
    // row must still read "sixteen chars ok".
    EXPECT_EQ(Rows("SELECT name FROM players")[0][0], stored);
  }
  EXPECT_EQ(Count("players"), 1);
}

TEST_P(BoardApi, MalformedAndOversizedBodiesAreRefused) {
  StartBoard({"--max-body", "4096"});
  Player a = Register();
  // In turn: no JSON, JSON that is not an object, a name of the wrong type, and an object cut
  // short.
  for (const std::string& body : {std::string("not json"), std::string("[\"Alice\"]"),
                                  std::string(R"({"name":7})"), std::string("{\"name\":")}) {
    Reply r = Send("PUT", "/v1/players/me/name", body, a.token);
    EXPECT_EQ(r.status, 400) << body;
    EXPECT_EQ(r.body["error"]["code"], "bad_request") << body;
  }
  Reply empty = Send("POST", "/v1/sessions", "", a.token);
  EXPECT_EQ(empty.status, 400);
  EXPECT_EQ(empty.body["error"]["code"], "empty_record");
  // One byte over the 4096 set above; the same filler at exactly 4096 is accepted further down,
  // which pins the bound.
  Reply big = Send("POST", "/v1/sessions", std::string(4097, 'x'), a.token);
  EXPECT_EQ(big.status, 413);
  EXPECT_EQ(big.body["error"]["code"], "body_too_large");
  EXPECT_EQ(Count("sessions"), 0);
  // At the limit the record is taken (and refused by its replay, which cannot read it).
  std::int64_t id = Submit(a, std::string(4096, 'x'));
  ASSERT_NE(id, 0);
  json verdict = AwaitVerdict(a, id);
  EXPECT_EQ(verdict["status"], "refused");
  EXPECT_FALSE(verdict["reason"].get<std::string>().empty());
  EXPECT_TRUE(Send("GET", "/v1/leaderboard").body["entries"].empty());
}

TEST_P(BoardApi, ReadLimitsAreChecked) {
  StartBoard();
  // 0 and 101 lie just outside the range, while 100 passes below. "5x" catches a parser that stops
  // at the first non-digit, and the last value is too large for 64 bits.
  for (const char* limit : {"0", "101", "-1", "ten", "5x", "99999999999999999999"}) {
    Reply r = Send("GET", std::string("/v1/leaderboard?limit=") + limit);
    EXPECT_EQ(r.status, 400) << limit;
    EXPECT_EQ(r.body["error"]["code"], "invalid_limit") << limit;
  }
  EXPECT_EQ(Send("GET", "/v1/leaderboard?limit=100").status, 200);
  Player a = Register();
  EXPECT_EQ(Send("GET", "/v1/players/me/rank?around=51", "", a.token).status, 400);
  // A registered player without a ranked run gets 200 and a null rank; 404 is kept for ids that do
  // not exist, as with 12345 below.
  Reply unranked = Send("GET", "/v1/players/me/rank?around=5", "", a.token);
  EXPECT_EQ(unranked.status, 200);
  EXPECT_TRUE(unranked.body["rank"].is_null());
  EXPECT_EQ(Send("GET", "/v1/players/12345/rank").status, 404);
  EXPECT_EQ(Send("GET", "/v1/players/12345/best/record").body["error"]["code"], "not_found");
}

TEST_P(BoardApi, RatesArePerAddressAndPerToken) {
  StartBoard({"--rate-token", "3", "--rate-address", "8"});
  Player a = Register();  // 1 of the address's 8
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Send("GET", "/v1/players/me/rank", "", a.token).status, 200);
  // The fourth request on a token allowed 3. It is refused but still counts for the address: 1
  // registration + 3 answered + this one = 5.
  Reply tooMany = Send("GET", "/v1/players/me/rank", "", a.token);
  EXPECT_EQ(tooMany.status, 429);
  EXPECT_EQ(tooMany.body["error"]["code"], "rate_limited");
  EXPECT_EQ(tooMany.header("Retry-After"), "60");
  // The address has used 5 of its 8: three more answer, then it is refused too.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Send("GET", "/v1/leaderboard").status, 200);
  // The ninth request from the address. It carries no token, so only the address's limit can
  // refuse it.
  EXPECT_EQ(Send("GET", "/v1/leaderboard").status, 429);
}

// Runs every test above once per database; GetParam() tells a test which one it is on, as the
// health check needs.
INSTANTIATE_TEST_SUITE_P(Db, BoardApi, ::testing::Values(BoardDb::SQLite, BoardDb::PostgreSQL), BoardDbName);
