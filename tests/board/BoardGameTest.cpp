// The game's bot plays real sessions; the board verifies their records with the game's own simulation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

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
  std::string Play(const std::filesystem::path& data, const std::string& clock, int seconds = 120) {
    const std::string command = std::string(FLOORSHOT_BINARY) + " --headless --autoplay --seconds " +
                                std::to_string(seconds) + " --data-dir '" + data.string() + "' --clock '" +
                                clock + "' > '" + (dir / "game.log").string() + "' 2>&1";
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

INSTANTIATE_TEST_SUITE_P(Db, BoardGame, ::testing::Values(BoardDb::SQLite, BoardDb::PostgreSQL), BoardDbName);
