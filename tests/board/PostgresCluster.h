#pragma once

#include <filesystem>
#include <string>

// A throwaway PostgreSQL 15 cluster in dir/pg, made and started by scripts/pg-cluster (socket only, in that
// folder), stopped and removed with the object.
class PostgresCluster {
 public:
  explicit PostgresCluster(const std::filesystem::path& dir);
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  // The postgresql:// address of its database "board".
  const std::string& Address() const { return address_; }
  void Stop();
  void StartAgain();

 private:
  std::filesystem::path dir_;
  std::string address_;
  bool running_ = false;
};
