// The game's bot plays real sessions; the board verifies their records with the game's own simulation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "BoardTest.h"
#include "SqliteConnection.h"

using nlohmann::json;

namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

class BoardGame : public BoardTest {
 protected:
  // One headless session of the bot in data directory `data` at local clock `clock`; its record.
  // `extra`: more options for the game (a board's address).
  std::string Play(const std::filesystem::path& data, const std::string& clock, int seconds = 120,
                   const std::string& extra = "") {
    const std::string command = std::string(FLOORSHOT_BINARY) + " --headless --autoplay --seconds " +
                                std::to_string(seconds) + " --data-dir '" + data.string() + "' --clock '" +
                                clock + "' " + extra + " > '" + (dir / "game.log").string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << Slurp(dir / "game.log");
    std::filesystem::path newest;
    for (const auto& entry : std::filesystem::directory_iterator(data / "records")) {
      if (entry.path().extension() == ".fsrec" && entry.path().filename() > newest.filename())
        newest = entry.path();
    }
    return Slurp(newest);
  }
  // The best score the game itself noted for its newest session (records/index.tsv).
  static std::int64_t NotedBest(const std::filesystem::path& data) {
    std::ifstream in(data / "records" / "index.tsv");
    std::string line, last;
    while (std::getline(in, line)) last = line;
    std::istringstream fields(last);
    std::string file;
    std::int64_t best = 0;
    fields >> file >> best;
    return best;
  }
};

TEST_P(BoardGame, PlayedSessionsAreVerifiedAndRankedAndTamperedOnesRefusedWithTheirReason) {
  StartBoard({}, true);
  const auto data = dir / "player";
  const std::string first = Play(data, "2020-06-01 10:00:00");
  const std::int64_t firstBest = NotedBest(data);
  const std::string second = Play(data, "2020-06-01 11:00:00");
  const std::int64_t secondBest = NotedBest(data);
  ASSERT_GT(std::max(firstBest, secondBest), 0) << "the bot finished no run";
  // Two other futures of the store after the second session: one forged, one with its clock set back.
  std::filesystem::copy(data, dir / "forged", std::filesystem::copy_options::recursive);
  std::filesystem::copy(data, dir / "clockBack", std::filesystem::copy_options::recursive);
  std::filesystem::remove(dir / "forged" / "floorshot.lock");
  std::filesystem::remove(dir / "clockBack" / "floorshot.lock");
  {
    SqliteConnection prefs((dir / "forged" / "prefs.sqlite").string());
    prefs.Query("UPDATE prefs SET value = 99999 WHERE key = 'PREF_GOLD'");
  }
  const std::string forged = Play(dir / "forged", "2020-06-01 12:00:00");
  const std::string clockBack = Play(dir / "clockBack", "2020-06-01 10:30:00");
  std::string edited = second;
  edited[edited.size() / 2] = static_cast<char>(edited[edited.size() / 2] ^ 0x5a);

  Player p = Register();
  ASSERT_EQ(Send("PUT", "/v1/players/me/name", R"({"name":"Bot"})", p.token).status, 200);
  std::int64_t s1 = Submit(p, first);
  ASSERT_NE(s1, 0);
  EXPECT_EQ(AwaitVerdict(p, s1, 60)["status"], "verified") << board->Log();

  std::int64_t bad = Submit(p, edited);
  json verdict = AwaitVerdict(p, bad, 60);
  EXPECT_EQ(verdict["status"], "refused");
  EXPECT_EQ(verdict["code"], "replay_mismatch");
  EXPECT_FALSE(verdict.value("reason", "").empty());

  std::int64_t s2 = Submit(p, second);
  json good = AwaitVerdict(p, s2, 60);
  EXPECT_EQ(good["status"], "verified") << good.dump();

  const std::pair<std::string, const char*> refusals[] = {{forged, "store_mismatch"},
                                                          {clockBack, "clock_not_after_previous"}};
  for (const auto& [record, code] : refusals) {
    SCOPED_TRACE(code);
    json r = AwaitVerdict(p, Submit(p, record), 60);
    EXPECT_EQ(r["status"], "refused");
    EXPECT_EQ(r["code"], code);
    EXPECT_FALSE(r.value("reason", "").empty());
  }
  Reply twice = Send("POST", "/v1/sessions", second, p.token);
  EXPECT_EQ(twice.status, 409);
  EXPECT_EQ(twice.body["error"]["code"], "already_submitted");

  json entries = Send("GET", "/v1/leaderboard").body["entries"];
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["name"], "Bot");
  EXPECT_EQ(entries[0]["rank"], 1);
  EXPECT_EQ(entries[0]["score"], std::max(firstBest, secondBest));
  EXPECT_EQ(Send("GET", "/v1/players/me/rank", "", p.token).body["rank"], 1);
  // The best run's record comes back as it was played, for anyone to replay.
  EXPECT_EQ(Send("GET", "/v1/players/" + std::to_string(p.id) + "/best/record").raw,
            secondBest >= firstBest ? second : first);
}

TEST_P(BoardGame, TheGameUploadsEverySessionInOrderAndKeepsTheOnesTheBoardDidNotTake) {
  const auto data = dir / "player";
  // Nothing listens on this port of the tests' range: the session is played, its upload fails, it is kept.
  Play(data, "2020-06-01 10:00:00", 60, "--board http://127.0.0.1:22599");
  const std::int64_t firstBest = NotedBest(data);
  EXPECT_NE(Slurp(dir / "game.log").find("Board: cannot register the player"), std::string::npos)
      << Slurp(dir / "game.log");
  EXPECT_NE(Slurp(data / "records" / "index.tsv")
                .find("session-000001.fsrec\t" + std::to_string(firstBest) + "\tpending"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(data / "records" / "session-000001.fsrec"));

  StartBoard({}, true);
  const std::string boardOption = "--board http://127.0.0.1:" + std::to_string(this->board->Port());
  Play(data, "2020-06-01 11:00:00", 60, boardOption);
  const std::int64_t secondBest = NotedBest(data);
  const std::string log = Slurp(dir / "game.log");
  const size_t one = log.find("Board: uploaded session-000001.fsrec");
  const size_t two = log.find("Board: uploaded session-000002.fsrec");
  ASSERT_NE(one, std::string::npos) << log;
  ASSERT_NE(two, std::string::npos) << log;
  EXPECT_LT(one, two) << "the board takes a player's sessions in order";
  const std::string index = Slurp(data / "records" / "index.tsv");
  EXPECT_EQ(index.find("pending"), std::string::npos) << index;

  // The token is kept in the store, and nowhere else the game writes.
  std::string token;
  {
    SqliteConnection prefs((data / "prefs.sqlite").string());
    auto rows = prefs.Query("SELECT value FROM prefs WHERE key = 'BOARD_TOKEN'");
    ASSERT_EQ(rows.size(), 1u);
    token = rows[0][0].value_or("");
  }
  ASSERT_EQ(token.size(), 64u);
  EXPECT_EQ(log.find(token), std::string::npos);
  for (const char* record : {"session-000001.fsrec", "session-000002.fsrec"})
    EXPECT_EQ(Slurp(data / "records" / record).find(token), std::string::npos) << record;

  // Both are verified in order (the second starts from the first's store) and the best run ranks.
  const std::int64_t best = std::max(firstBest, secondBest);
  ASSERT_GT(best, 0) << "the bot finished no run";
  json entries;
  for (int i = 0; i < 600; ++i) {
    entries = Send("GET", "/v1/leaderboard").body["entries"];
    if (!entries.empty() && entries[0]["score"] == best) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_EQ(entries.size(), 1u) << board->Log();
  EXPECT_EQ(entries[0]["score"], best) << board->Log();
  EXPECT_EQ(Send("GET", "/v1/players/me/rank", "", token).body["rank"], 1);
  EXPECT_EQ(Rows("SELECT count(*) FROM sessions")[0][0], "2");

  // A third session with everything uploaded already sends only itself.
  Play(data, "2020-06-01 12:00:00", 20, boardOption);
  const std::string third = Slurp(dir / "game.log");
  EXPECT_EQ(third.find("Board: uploaded session-000001.fsrec"), std::string::npos) << third;
  EXPECT_NE(third.find("Board: uploaded session-000003.fsrec"), std::string::npos) << third;
  EXPECT_EQ(third.find("Board: player registered"), std::string::npos) << "registered once";
}

INSTANTIATE_TEST_SUITE_P(Db, BoardGame, ::testing::Values(BoardDb::SQLite, BoardDb::PostgreSQL), BoardDbName);
