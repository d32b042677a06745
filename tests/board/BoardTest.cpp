/*
 * Gives a board test its own temporary folder, database and running board, and talks HTTP to that
 * board. The test parameter picks SQLite or PostgreSQL; SetUp prepares the folder and the database
 * address, but StartBoard must run before Send or anything built on it. Register yields the player
 * whose token Submit and AwaitVerdict pass on. Rows bypasses the board and reads the database
 * directly, while the fake functions build report texts with a chosen exit code and delay.
 */
#include "BoardTest.h"

#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "PostgresConnection.h"
#include "SqliteConnection.h"

// Names match case-sensitively and the first match wins; an absent header and an empty one both
// give "".
std::string Reply::header(const std::string& name) const {
  for (const auto& [k, v] : headers) {
    if (k == name) return v;
  }
  return "";
}

std::string BoardDbName(const ::testing::TestParamInfo<BoardDb>& info) {
  return info.param == BoardDb::SQLite ? "SQLite" : "PostgreSQL";
}

void BoardTest::SetUp() {
  // As root the cluster belongs to the postgres user, who must reach its folder: under /tmp, not under a
  // private TMPDIR.
  const std::filesystem::path base =
      GetParam() == BoardDb::PostgreSQL && geteuid() == 0 ? "/tmp" : std::filesystem::temp_directory_path();
  std::string pattern = (base / "floorshot-board-test-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place, so pattern is only usable as a path after
  // this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dir = pattern;
  // The cluster's owner (postgres, when the tests run as root) reaches its folder inside.
  chmod(dir.c_str(), 0755);
  if (GetParam() == BoardDb::PostgreSQL) {
    postgres = std::make_unique<PostgresCluster>(dir);
    db = postgres->Address();
  } else {
    db = "sqlite:" + (dir / "board.sqlite").string();
  }
}

void BoardTest::TearDown() {
  // The board goes first, since its destructor waits for the process to exit while the database is
  // still up; the files go last.
  board.reset();
  postgres.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

void BoardTest::StartBoard(std::vector<std::string> options, bool gameVerifies) {
  // Tests poll as fast as they like unless they test the rates (a later option wins).
  options.insert(options.begin(), {"--rate-token", "0", "--rate-address", "0"});
  // On a second call the new board starts before the old one is stopped, so both briefly run on
  // the same database.
  board = std::make_unique<BoardProcess>(dir, db, std::move(options), gameVerifies);
}

Reply BoardTest::Send(const std::string& method, const std::string& path, const std::string& body,
                      const std::string& token,
                      const std::vector<std::pair<std::string, std::string>>& headers) {
  httplib::Client client("127.0.0.1", board->Port());
  client.set_read_timeout(10, 0);
  httplib::Headers h;
  if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
  for (const auto& [k, v] : headers) h.emplace(k, v);
  // Any method other than GET, POST or PUT is sent as OPTIONS; body is used only by POST and PUT.
  httplib::Result res = method == "GET"    ? client.Get(path, h)
                        : method == "POST" ? client.Post(path, h, body, "application/octet-stream")
                        : method == "PUT"  ? client.Put(path, h, body, "application/json")
                                           : client.Options(path, h);
  Reply reply;
  // No response, such as a refused connection or a timeout, records no test failure here: the
  // caller gets an unfilled Reply.
  if (!res) return reply;
  reply.status = res->status;
  reply.raw = res->body;
  for (const auto& [k, v] : res->headers) reply.headers.emplace_back(k, v);
  // With exceptions off, a body that isn't JSON becomes a discarded value; raw still holds its
  // text.
  reply.body = nlohmann::json::parse(res->body, nullptr, false);
  return reply;
}

Player BoardTest::Register() {
  Reply r = Send("POST", "/v1/players");
  EXPECT_EQ(r.status, 201) << r.raw;
  // EXPECT_EQ doesn't leave the function, so this return keeps the lines below from reading fields
  // an error reply lacks.
  if (r.status != 201) return {};
  return Player{r.body["player"].get<std::int64_t>(), r.body["token"].get<std::string>()};
}

std::int64_t BoardTest::Submit(const Player& p, const std::string& record) {
  Reply r = Send("POST", "/v1/sessions", record, p.token);
  // 0 stands for every reply but 202, so a test that needs the reason calls Send itself.
  if (r.status != 202) return 0;
  return r.body["submission"].get<std::int64_t>();
}

nlohmann::json BoardTest::AwaitVerdict(const Player& p, std::int64_t submission, int timeoutS) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutS);
  Reply r;
  while (std::chrono::steady_clock::now() < end) {
    r = Send("GET", "/v1/sessions/" + std::to_string(submission), "", p.token);
    // Other replies, failed requests included, are simply retried until the deadline.
    if (r.status == 200 && (r.body["status"] == "verified" || r.body["status"] == "refused")) return r.body;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Marks the test failed but lets it go on, with the last reply's body in place of a verdict.
  ADD_FAILURE() << "no verdict on submission " << submission << ": " << r.raw << "\n" << board->Log();
  return r.body;
}

std::vector<std::vector<std::string>> BoardTest::Rows(const std::string& sql) {
  std::unique_ptr<SqlConnection> c;
  if (GetParam() == BoardDb::PostgreSQL) {
    c = std::make_unique<PostgresConnection>(db);
  } else {
    // Drops the seven characters of "sqlite:" that SetUp put before the file path.
    c = std::make_unique<SqliteConnection>(db.substr(7));
  }
  std::vector<std::vector<std::string>> rows;
  for (const auto& row : c->Query(sql)) {
    std::vector<std::string> texts;
    // A database NULL reads the same as the stored text "NULL".
    for (const auto& v : row) texts.push_back(v.value_or("NULL"));
    rows.push_back(texts);
  }
  return rows;
}

namespace fake {

nlohmann::json Report(const nlohmann::json& startStore, const nlohmann::json& endStore,
                      const std::string& clockStart, const std::string& clockEnd,
                      const std::vector<std::pair<int, int>>& runs) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [score, level] : runs) {
    // A run of {257, 2} gives score 257, level 2, gold 25 (integer division) and floors 6.
    list.push_back(
        {{"level", level}, {"won", false}, {"score", score}, {"gold", score / 10}, {"floors", level * 3}});
  }
  return {{"version", "test"}, {"complete", true},          {"start_store", startStore},
          {"store", endStore}, {"clock_start", clockStart}, {"clock_end", clockEnd},
          {"runs", list}};
}

std::string Record(const nlohmann::json& report, int exitCode, int sleepS) {
  // dump() without an indent keeps the JSON on one line, so exit code 0 and sleep 2 give "EXIT 0
  // SLEEP 2" and then a single line of report.
  return "EXIT " + std::to_string(exitCode) + " SLEEP " + std::to_string(sleepS) + "\n" + report.dump() +
         "\n";
}

}  // namespace fake
