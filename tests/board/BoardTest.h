#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BoardProcess.h"
#include "PostgresCluster.h"

// The board on a real database of each kind: SQLite in a temporary folder, or a throwaway PostgreSQL
// cluster. Requests go over HTTP on 127.0.0.1 like a game's.
enum class BoardDb { SQLite, PostgreSQL };

struct Reply {
  int status = 0;  // 0: no answer
  nlohmann::json body;
  std::string raw;
  std::string header(const std::string& name) const;
  std::vector<std::pair<std::string, std::string>> headers;
};

struct Player {
  std::int64_t id = 0;
  std::string token;
};

class BoardTest : public ::testing::TestWithParam<BoardDb> {
 protected:
  void SetUp() override;
  void TearDown() override;

  void StartBoard(std::vector<std::string> options = {}, bool gameVerifies = false);
  Reply Send(const std::string& method, const std::string& path, const std::string& body = "",
             const std::string& token = "",
             const std::vector<std::pair<std::string, std::string>>& headers = {});
  Player Register();
  // The submission's id (0 when it was not accepted for verification).
  std::int64_t Submit(const Player& p, const std::string& record);
  // Polls the submission until it is verified or refused (at most timeoutS); its last status.
  nlohmann::json AwaitVerdict(const Player& p, std::int64_t submission, int timeoutS = 20);
  // The rows of a query run on the board's database directly (for what the API never shows).
  std::vector<std::vector<std::string>> Rows(const std::string& sql);
  std::int64_t Count(const std::string& table) {
    return std::stoll(Rows("SELECT count(*) FROM " + table)[0][0]);
  }

  std::filesystem::path dir;
  std::string db;
  std::unique_ptr<PostgresCluster> postgres;
  std::unique_ptr<BoardProcess> board;
};

// Records for the tests' stand-in replay: the report it prints and how it ends.
namespace fake {
// A replayed session's report: start and end stores, local clock at start and end, runs {score, level}.
nlohmann::json Report(const nlohmann::json& startStore, const nlohmann::json& endStore,
                      const std::string& clockStart, const std::string& clockEnd,
                      const std::vector<std::pair<int, int>>& runs);
std::string Record(const nlohmann::json& report, int exitCode = 0, int sleepS = 0);
}  // namespace fake

std::string BoardDbName(const ::testing::TestParamInfo<BoardDb>& info);
