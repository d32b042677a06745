// Sessions are ranked only once the board has replayed them and they continue their player's chain.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "BoardTest.h"

using nlohmann::json;

namespace {
const json kFresh = json::object();
const json kAfterFirst = {{"PREF_GOLD", 40}, {"PREF_HIGHSCORE", 300}, {"PREF_LEVEL", 2}};
const json kAfterSecond = {{"PREF_GOLD", 130}, {"PREF_HIGHSCORE", 800}, {"PREF_LEVEL", 4}};

std::string First() {
  return fake::Record(
      fake::Report(kFresh, kAfterFirst, "2020-06-01 10:00:00", "2020-06-01 10:10:00", {{300, 2}}));
}
std::string Second() {
  return fake::Record(fake::Report(kAfterFirst, kAfterSecond, "2020-06-01 11:00:00", "2020-06-01 11:20:00",
                                   {{250, 2}, {800, 4}}));
}
}  // namespace

class BoardVerification : public BoardTest {};

TEST_P(BoardVerification, ChainedSessionsAreVerifiedInOrderAndRanked) {
  StartBoard();
  Player alice = Register(), bob = Register();
  ASSERT_EQ(Send("PUT", "/v1/players/me/name", R"({"name":"Alice"})", alice.token).status, 200);
  ASSERT_EQ(Send("PUT", "/v1/players/me/name", R"({"name":"Bob"})", bob.token).status, 200);
  // Both of Alice's sessions are queued before either is verified: the second waits for the first.
  std::int64_t s1 = Submit(alice, First()), s2 = Submit(alice, Second());
  std::int64_t b1 = Submit(bob, fake::Record(fake::Report(kFresh, {{"PREF_GOLD", 5}}, "2020-06-01 09:00:00",
                                                          "2020-06-01 09:30:00", {{500, 3}})));
  ASSERT_TRUE(s1 && s2 && b1);
  EXPECT_EQ(AwaitVerdict(alice, s1)["status"], "verified");
  json second = AwaitVerdict(alice, s2);
  EXPECT_EQ(second["status"], "verified") << second.dump();
  EXPECT_EQ(second["result"]["runs"].size(), 2u);
  EXPECT_EQ(AwaitVerdict(bob, b1)["status"], "verified");

  Reply top = Send("GET", "/v1/leaderboard?limit=10");
  ASSERT_EQ(top.status, 200);
  const json expected =
      json::array({{{"rank", 1}, {"player", alice.id}, {"name", "Alice"}, {"score", 800}, {"level", 4}},
                   {{"rank", 2}, {"player", bob.id}, {"name", "Bob"}, {"score", 500}, {"level", 3}}});
  EXPECT_EQ(top.body["entries"], expected);
  EXPECT_EQ(Send("GET", "/v1/leaderboard?limit=1").body["entries"].size(), 1u);

  Reply rank = Send("GET", "/v1/players/" + std::to_string(bob.id) + "/rank?around=3");
  EXPECT_EQ(rank.body["rank"], 2);
  EXPECT_EQ(rank.body["around"], expected);
  EXPECT_EQ(Send("GET", "/v1/players/me/rank", "", alice.token).body["rank"], 1);

  // Anyone can fetch the record of a player's best run, byte for byte, to watch it.
  Reply best = Send("GET", "/v1/players/" + std::to_string(alice.id) + "/best/record");
  EXPECT_EQ(best.status, 200);
  EXPECT_EQ(best.raw, Second());
  // The chain stored is the second session's end.
  EXPECT_EQ(json::parse(Rows("SELECT chain_store FROM players WHERE id = " + std::to_string(alice.id))[0][0]),
            kAfterSecond);
}

TEST_P(BoardVerification, SessionsThatBreakTheChainOrDoNotReplayAreRefusedWithTheirReason) {
  StartBoard({"--clock-slack", "0"});
  Player alice = Register();
  std::int64_t first = Submit(alice, First());
  ASSERT_EQ(AwaitVerdict(alice, first)["status"], "verified");

  struct Case {
    const char* what;
    std::string record;
    const char* code;
  };
  const Case cases[] = {
      {"a forged start store (more gold than the last verified session left)",
       fake::Record(fake::Report({{"PREF_GOLD", 99999}, {"PREF_HIGHSCORE", 300}, {"PREF_LEVEL", 2}},
                                 kAfterSecond, "2020-06-01 11:00:00", "2020-06-01 11:20:00", {{9000, 9}})),
       "store_mismatch"},
      {"an edited event",
       fake::Record(
           {{"reason", "frame 812: the game state differs from the recorded one"}, {"complete", false}}, 3),
       "replay_mismatch"},
      {"a record of a version the board does not run",
       fake::Record({{"reason", "record version 7 is not this game's version 8"}}, 3), "version_unsupported"},
      {"the first session replayed a second time (the chain has moved on)",
       fake::Record(
           fake::Report(kFresh, kAfterFirst, "2020-06-01 10:00:00", "2020-06-01 10:10:00", {{300, 2}})) +
           "\n",
       "store_mismatch"},
      {"a clock set back before the previous session's end",
       fake::Record(
           fake::Report(kAfterFirst, kAfterSecond, "2020-06-01 10:05:00", "2020-06-01 10:30:00", {{800, 4}})),
       "clock_not_after_previous"},
      {"a clock in the future",
       fake::Record(
           fake::Report(kAfterFirst, kAfterSecond, "2020-06-01 11:00:00", "2099-01-01 00:00:00", {{800, 4}})),
       "clock_in_future"},
      {"a replay that does not end", fake::Record(fake::Report(kAfterFirst, kAfterSecond, "", "", {}), 1),
       "verifier_failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::int64_t id = Submit(alice, c.record);
    ASSERT_NE(id, 0);
    json verdict = AwaitVerdict(alice, id);
    EXPECT_EQ(verdict["status"], "refused");
    EXPECT_EQ(verdict["code"], c.code);
    EXPECT_FALSE(verdict.value("reason", "").empty());
  }
  // The very same record again is refused at the door, pointing at the first submission.
  Reply again = Send("POST", "/v1/sessions", First(), alice.token);
  EXPECT_EQ(again.status, 409);
  EXPECT_EQ(again.body["error"]["code"], "already_submitted");
  EXPECT_EQ(again.body["error"]["submission"], first);

  // Nothing refused ranked or moved the chain: the honest next session still verifies.
  EXPECT_EQ(Send("GET", "/v1/leaderboard").body["entries"][0]["score"], 300);
  std::int64_t next = Submit(alice, Second());
  EXPECT_EQ(AwaitVerdict(alice, next)["status"], "verified");
  EXPECT_EQ(Send("GET", "/v1/leaderboard").body["entries"][0]["score"], 800);
  EXPECT_EQ(Send("GET", "/v1/leaderboard").body["entries"].size(), 1u);
}

TEST_P(BoardVerification, ANewPlayersFirstSessionStartsFromAFreshStoreAndAChainCanStartAgain) {
  StartBoard();
  Player p = Register();
  // A session from a store with progress (a player who signs in after a reinstall, or a forged store).
  std::int64_t id = Submit(p, Second());
  json verdict = AwaitVerdict(p, id);
  EXPECT_EQ(verdict["code"], "store_mismatch");
  EXPECT_NE(verdict["reason"].get<std::string>().find("fresh store"), std::string::npos);

  ASSERT_EQ(Submit(p, First()) != 0, true);
  std::int64_t ranked = Submit(p, fake::Record(fake::Report(kFresh, kAfterFirst, "2020-06-01 12:00:00",
                                                            "2020-06-01 12:10:00", {{350, 2}})));
  // The second session from a fresh store breaks the chain the first one began.
  EXPECT_EQ(AwaitVerdict(p, ranked)["code"], "store_mismatch");
  // The game offers a new chain from a fresh store; the rank already earned stays.
  ASSERT_EQ(Send("POST", "/v1/players/me/chain/reset", "", p.token).status, 200);
  std::int64_t restarted =
      Submit(p, fake::Record(fake::Report(kFresh, {{"PREF_GOLD", 1}}, "2020-06-01 13:00:00",
                                          "2020-06-01 13:10:00", {{100, 1}})));
  EXPECT_EQ(AwaitVerdict(p, restarted)["status"], "verified");
  Reply rank = Send("GET", "/v1/players/me/rank", "", p.token);
  EXPECT_EQ(rank.body["rank"], 1);
  EXPECT_EQ(rank.body["score"], 300);
}

// The top N and ranks are answered from memory; what changes them reaches the readers. With a refresh far
// longer than the test, only what this board's requests read can make a read current: a submission seen
// verified, a ranked player's new name.
TEST_P(BoardVerification, TheTopNAndRanksShowARunOnceItsPlayerHasSeenItVerifiedAndANewNameAtOnce) {
  StartBoard({"--cache-refresh", "60000"});
  EXPECT_TRUE(Send("GET", "/v1/leaderboard").body["entries"].empty());
  Player alice = Register(), bob = Register();
  const std::string aliceRank = "/v1/players/" + std::to_string(alice.id) + "/rank?around=1";
  EXPECT_EQ(Send("GET", aliceRank).body["rank"], nullptr);
  const std::int64_t first = Submit(alice, First());
  ASSERT_EQ(AwaitVerdict(alice, first)["status"], "verified");
  json entries = Send("GET", "/v1/leaderboard?limit=5").body["entries"];
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["player"], alice.id);
  EXPECT_EQ(entries[0]["score"], 300);
  EXPECT_EQ(Send("GET", aliceRank).body["rank"], 1);

  ASSERT_EQ(Send("PUT", "/v1/players/me/name", R"({"name":"Alice"})", alice.token).status, 200);
  EXPECT_EQ(Send("GET", "/v1/leaderboard").body["entries"][0]["name"], "Alice");
  EXPECT_EQ(Send("GET", aliceRank).body["name"], "Alice");

  // A board started now holds Alice in memory from its start.
  board->Stop();
  board->Start();
  const std::int64_t overtaking =
      Submit(bob, fake::Record(fake::Report(kFresh, {{"PREF_GOLD", 5}}, "2020-06-01 09:00:00",
                                            "2020-06-01 09:30:00", {{500, 3}})));
  ASSERT_EQ(AwaitVerdict(bob, overtaking)["status"], "verified");
  entries = Send("GET", "/v1/leaderboard").body["entries"];
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]["player"], bob.id);
  Reply rank = Send("GET", aliceRank);
  EXPECT_EQ(rank.body["rank"], 2);
  EXPECT_EQ(rank.body["around"], entries);

  const std::int64_t second = Submit(alice, Second());
  ASSERT_EQ(AwaitVerdict(alice, second)["status"], "verified");
  entries = Send("GET", "/v1/leaderboard?limit=1").body["entries"];
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["score"], 800);
  EXPECT_EQ(Send("GET", aliceRank).body["rank"], 1);
}

// A run verified while nobody asks this board about it (verified by another board process on the same
// database, say) reaches the top N and the ranks within the refresh.
TEST_P(BoardVerification, TheTopNAndRanksShowARunVerifiedUnseenWithinTheRefresh) {
  StartBoard({"--cache-refresh", "200"});
  Player alice = Register();
  const std::int64_t first = Submit(alice, First());
  ASSERT_EQ(AwaitVerdict(alice, first)["status"], "verified");
  // A board started now holds Alice in memory from its start.
  board->Stop();
  board->Start();
  ASSERT_EQ(Send("GET", "/v1/leaderboard").body["entries"].size(), 1u);
  const std::string aliceRank = "/v1/players/" + std::to_string(alice.id) + "/rank";
  ASSERT_EQ(Send("GET", aliceRank).body["rank"], 1);

  Player bob = Register();
  const std::int64_t run =
      Submit(bob, fake::Record(fake::Report(kFresh, {{"PREF_GOLD", 5}}, "2020-06-01 09:00:00",
                                            "2020-06-01 09:30:00", {{500, 3}})));
  const std::string state = "SELECT state FROM sessions WHERE id = " + std::to_string(run);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Rows(state)[0][0] != "verified") {
    ASSERT_LT(std::chrono::steady_clock::now(), until) << board->Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  json entries, rank;
  until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    entries = Send("GET", "/v1/leaderboard").body["entries"];
    rank = Send("GET", aliceRank).body["rank"];
    if (entries.size() == 2u && rank == 2) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < until);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]["player"], bob.id);
  EXPECT_EQ(entries[1]["player"], alice.id);
  EXPECT_EQ(rank, 2);
}

INSTANTIATE_TEST_SUITE_P(Db, BoardVerification, ::testing::Values(BoardDb::SQLite, BoardDb::PostgreSQL),
                         BoardDbName);

class BoardRanks : public BoardTest {};

// Ranks are counted through score buckets: across buckets, inside one, with ties, and after a player's
// best moves to another bucket, every player's rank is their place on the board.
TEST_P(BoardRanks, EveryPlayersRankIsTheirPlaceOnTheBoard) {
  StartBoard();
  const int scores[] = {150, 150, 250, 99, 1000, 0, 199, 200, 100};
  std::vector<Player> players;
  for (int score : scores) {
    players.push_back(Register());
    std::int64_t id =
        Submit(players.back(), fake::Record(fake::Report(kFresh, kAfterFirst, "2020-06-01 10:00:00",
                                                         "2020-06-01 10:10:00", {{score, 1}})));
    ASSERT_EQ(AwaitVerdict(players.back(), id)["status"], "verified");
  }
  // The player on 99 plays again and climbs into another bucket.
  std::int64_t again =
      Submit(players[3], fake::Record(fake::Report(kAfterFirst, kAfterSecond, "2020-06-01 11:00:00",
                                                   "2020-06-01 11:10:00", {{260, 2}})));
  ASSERT_EQ(AwaitVerdict(players[3], again)["status"], "verified");

  json entries = Send("GET", "/v1/leaderboard?limit=100").body["entries"];
  ASSERT_EQ(entries.size(), players.size());
  std::vector<int> board;
  for (const auto& e : entries) board.push_back(e["score"].get<int>());
  EXPECT_EQ(board, (std::vector<int>{1000, 260, 250, 200, 199, 150, 150, 100, 0}));
  for (const auto& e : entries) {
    Reply rank =
        Send("GET", "/v1/players/" + std::to_string(e["player"].get<std::int64_t>()) + "/rank?around=1");
    EXPECT_EQ(rank.body["rank"], e["rank"]) << e.dump();
    EXPECT_EQ(rank.body["score"], e["score"]);
  }
  EXPECT_EQ(Rows("SELECT sum(players) FROM rank_buckets")[0][0], std::to_string(players.size()));
}

INSTANTIATE_TEST_SUITE_P(Db, BoardRanks, ::testing::Values(BoardDb::SQLite, BoardDb::PostgreSQL),
                         BoardDbName);
