#include "PostgresCluster.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {
const std::string kScript = FLOORSHOT_SOURCE_DIR "/scripts/pg-cluster";
}

PostgresCluster::PostgresCluster(const std::filesystem::path& dir) : dir_(dir / "pg") {
  // The socket's name carries the port number; no TCP port is opened.
  const std::string command = kScript + " start '" + dir_.string() + "' 22350";
  FILE* out = popen(command.c_str(), "r");
  char line[1024] = {};
  if (out != nullptr && std::fgets(line, sizeof line, out) != nullptr) address_ = line;
  const int status = out != nullptr ? pclose(out) : -1;
  while (!address_.empty() && address_.back() == '\n') address_.pop_back();
  running_ = status == 0 && !address_.empty();
  if (!running_) ADD_FAILURE() << "the PostgreSQL cluster did not start: " << command;
}

PostgresCluster::~PostgresCluster() {
  // Stopped even when its start reported a failure half-way (the server may be up without its database).
  running_ = true;
  Stop();
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void PostgresCluster::Stop() {
  if (!running_) return;
  const std::string command = kScript + " stop '" + dir_.string() + "' 2>/dev/null";
  running_ = std::system(command.c_str()) != 0;
}

void PostgresCluster::StartAgain() {
  if (running_) return;
  const std::string command = kScript + " start-again '" + dir_.string() + "'";
  running_ = std::system(command.c_str()) == 0;
  if (!running_) ADD_FAILURE() << "the PostgreSQL cluster did not start again";
}
