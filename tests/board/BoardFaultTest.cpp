// The board keeps every submission through a killed board, a restarted database and several verifiers.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "BoardTest.h"

using nlohmann::json;

namespace {

std::string Clock(int minutes) {
  char text[32];
  std::snprintf(text, sizeof text, "2020-06-%02d %02d:%02d:00", 1 + minutes / 1440, minutes / 60 % 24,
                minutes % 60);
  return text;
}

// A player's n-th session of a chain that starts from a fresh store; each scores 100 * (n + 1).
std::string ChainSession(int n, int sleepS = 0) {
  const json start = n == 0 ? json::object() : json{{"PREF_GOLD", n}};
  return fake::Record(fake::Report(start, {{"PREF_GOLD", n + 1}}, Clock(n * 30), Clock(n * 30 + 20),
                                   {{100 * (n + 1), n + 1}}),
                      0, sleepS);
}

int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

class BoardFaults : public BoardTest {};

TEST_P(BoardFaults, ASessionBeingVerifiedWhenTheBoardIsKilledIsVerifiedAfterARestartAndRankedOnce) {
  StartBoard({"--lease", "2"});
  Player p = Register();
  std::int64_t id = Submit(p, ChainSession(0, 2));
  ASSERT_NE(id, 0);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Send("GET", "/v1/sessions/" + std::to_string(id), "", p.token).body["status"] != "verifying") {
    ASSERT_LT(std::chrono::steady_clock::now(), until) << "never claimed";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  board->Kill();
  board->Start();
  json verdict = AwaitVerdict(p, id, 30);
  EXPECT_EQ(verdict["status"], "verified") << board->Log();
  json entries = Send("GET", "/v1/leaderboard").body["entries"];
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["score"], 100);
  EXPECT_EQ(Rows("SELECT attempts FROM sessions")[0][0], "2");
  EXPECT_EQ(Occurrences(board->Log(), "session " + std::to_string(id) + " verified"), 1);
}

TEST_P(BoardFaults, SeveralVerifyingProcessesVerifyEverySessionOnceAndEachChainInOrder) {
  StartBoard({"--verifiers", "3"});
  std::vector<Player> players;
  std::vector<std::vector<std::int64_t>> ids;
  for (int i = 0; i < 4; ++i) {
    players.push_back(Register());
    ids.emplace_back();
    for (int n = 0; n < 3; ++n) ids.back().push_back(Submit(players.back(), ChainSession(n)));
  }
  for (std::size_t i = 0; i < players.size(); ++i) {
    for (std::int64_t id : ids[i]) EXPECT_EQ(AwaitVerdict(players[i], id)["status"], "verified");
  }
  const std::string log = board->Log();
  for (const auto& list : ids) {
    for (std::int64_t id : list)
      EXPECT_EQ(Occurrences(log, "session " + std::to_string(id) + " verified"), 1);
  }
  json entries = Send("GET", "/v1/leaderboard").body["entries"];
  ASSERT_EQ(entries.size(), 4u);
  for (const auto& e : entries) EXPECT_EQ(e["score"], 300);
}

INSTANTIATE_TEST_SUITE_P(Db, BoardFaults, ::testing::Values(BoardDb::SQLite, BoardDb::PostgreSQL),
                         BoardDbName);

class BoardPostgresRestart : public BoardTest {};

// Clients keep submitting while PostgreSQL is stopped and started: the board answers "unavailable" meanwhile,
// reconnects, and every session ends up stored once and verified.
TEST_P(BoardPostgresRestart, NoSubmissionIsLostWhileTheDatabaseRestarts) {
  StartBoard();
  constexpr int kClients = 4, kSessions = 8;
  std::vector<Player> players;
  for (int i = 0; i < kClients; ++i) players.push_back(Register());
  std::atomic<int> unavailable{0};
  std::vector<std::vector<std::int64_t>> ids(kClients);
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      for (int n = 0; n < kSessions; ++n) {
        const std::string record = ChainSession(n);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // A game's upload: tried again until the board takes it; a repeat of a stored one says so.
        while (std::chrono::steady_clock::now() < until) {
          Reply r = Send("POST", "/v1/sessions", record, players[static_cast<std::size_t>(c)].token);
          if (r.status == 202) {
            ids[static_cast<std::size_t>(c)].push_back(r.body["submission"].get<std::int64_t>());
            break;
          }
          if (r.status == 409) {
            ids[static_cast<std::size_t>(c)].push_back(r.body["error"]["submission"].get<std::int64_t>());
            break;
          }
          if (r.status == 503) ++unavailable;
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  postgres->Stop();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  postgres->StartAgain();
  for (auto& t : clients) t.join();
  EXPECT_GT(unavailable.load(), 0) << "the restart fell between requests";
  for (int c = 0; c < kClients; ++c) {
    ASSERT_EQ(ids[static_cast<std::size_t>(c)].size(), static_cast<std::size_t>(kSessions));
    for (std::int64_t id : ids[static_cast<std::size_t>(c)]) {
      EXPECT_EQ(AwaitVerdict(players[static_cast<std::size_t>(c)], id)["status"], "verified");
    }
  }
  EXPECT_EQ(Count("sessions"), kClients * kSessions);
  // The reply is kept: a loop over a member of the temporary would read it after it is gone.
  Reply board = Send("GET", "/v1/leaderboard");
  for (const auto& e : board.body["entries"]) EXPECT_EQ(e["score"], 100 * kSessions);
}

INSTANTIATE_TEST_SUITE_P(Db, BoardPostgresRestart, ::testing::Values(BoardDb::PostgreSQL), BoardDbName);

namespace {

// The processes the board started (its verifiers), from each of its threads' children.
std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  const std::filesystem::path tasks = "/proc/" + std::to_string(parent) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream in(task.path() / "children");
    for (pid_t pid; in >> pid;) children.push_back(pid);
  }
  return children;
}

// Writes a fresh copy of the build's board program to a new file and renames it over path, as an
// upgrade or a rebuild does: the running board's file is gone, a new one stands at its path.
void ReplaceProgram(const std::filesystem::path& path) {
  const std::filesystem::path fresh = path.string() + ".new";
  std::filesystem::copy_file(FLOORSHOT_BOARD_BINARY, fresh,
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::rename(fresh, path);
}

}  // namespace

class BoardUpgrade : public BoardTest {};

// A board whose program file is replaced while it runs still starts verifiers for what it was started as:
// one killed after the replacement is started anew and the queue keeps being verified.
TEST_P(BoardUpgrade, ReplacingTheProgramFileWhileTheBoardRunsKeepsSessionsVerified) {
  const std::filesystem::path program = dir / "installed" / "floorshot-board";
  std::filesystem::create_directories(program.parent_path());
  std::filesystem::copy_file(FLOORSHOT_BOARD_BINARY, program);
  board =
      std::make_unique<BoardProcess>(dir, db, std::vector<std::string>{"--verifiers", "2"}, false, program);
  Player p = Register();
  std::int64_t first = Submit(p, ChainSession(0));
  ASSERT_NE(first, 0);
  EXPECT_EQ(AwaitVerdict(p, first)["status"], "verified") << board->Log();

  ReplaceProgram(program);
  const std::vector<pid_t> verifiers = ChildrenOf(board->Pid());
  ASSERT_EQ(verifiers.size(), 2u) << board->Log();
  for (pid_t pid : verifiers) kill(pid, SIGKILL);

  // Both are started anew from the running program; the next sessions of the chain are verified.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ChildrenOf(board->Pid()).size() < 2u) {
    ASSERT_LT(std::chrono::steady_clock::now(), until) << "no verifier started again:\n" << board->Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  for (int n = 1; n <= 2; ++n) {
    std::int64_t id = Submit(p, ChainSession(n));
    ASSERT_NE(id, 0);
    EXPECT_EQ(AwaitVerdict(p, id)["status"], "verified") << board->Log();
  }
  // A second replacement while the new verifiers run changes nothing either.
  ReplaceProgram(program);
  for (pid_t pid : ChildrenOf(board->Pid())) kill(pid, SIGKILL);
  std::int64_t last = Submit(p, ChainSession(3));
  ASSERT_NE(last, 0);
  EXPECT_EQ(AwaitVerdict(p, last)["status"], "verified") << board->Log();
  const std::string log = board->Log();
  EXPECT_EQ(log.find("status 32512"), std::string::npos) << log;
  EXPECT_EQ(log.find("cannot start"), std::string::npos) << log;
  EXPECT_EQ(Send("GET", "/v1/health").status, 200);
}

INSTANTIATE_TEST_SUITE_P(Db, BoardUpgrade, ::testing::Values(BoardDb::SQLite), BoardDbName);

// Verifiers that cannot start (here: their database path stops being reachable) are reported in one line,
// not once a second; the board keeps answering, and verifies again once they can start.
TEST_P(BoardUpgrade, VerifiersThatCannotStartAreReportedOnceAndTheBoardKeepsAnswering) {
  const std::filesystem::path data = dir / "data";
  std::filesystem::create_directories(data);
  db = "sqlite:" + (data / "board.db").string();
  board = std::make_unique<BoardProcess>(dir, db, std::vector<std::string>{"--verifiers", "1"});
  Player p = Register();
  const std::filesystem::path moved = dir / "data-moved";
  std::filesystem::rename(data, moved);
  std::ofstream(data) << "not a folder";
  for (pid_t pid : ChildrenOf(board->Pid())) kill(pid, SIGKILL);

  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (board->Log().find("verifying processes cannot start") == std::string::npos) {
    ASSERT_LT(std::chrono::steady_clock::now(), until) << board->Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_EQ(Occurrences(board->Log(), "verifying processes cannot start"), 1) << board->Log();
  EXPECT_LE(Occurrences(board->Log(), "starting another"), 3) << board->Log();
  EXPECT_EQ(Send("GET", "/v1/health").status, 200);
  EXPECT_EQ(Send("GET", "/v1/leaderboard").status, 200);

  std::filesystem::remove(data);
  std::filesystem::rename(moved, data);
  std::int64_t id = Submit(p, ChainSession(0));
  ASSERT_NE(id, 0);
  EXPECT_EQ(AwaitVerdict(p, id, 30)["status"], "verified") << board->Log();
  const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (board->Log().find("verifying processes run again") == std::string::npos) {
    ASSERT_LT(std::chrono::steady_clock::now(), settled) << board->Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}
