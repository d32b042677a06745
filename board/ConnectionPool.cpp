#include "ConnectionPool.h"

ConnectionPool::ConnectionPool(Factory factory, int size) : factory_(std::move(factory)), free_(size) {}

ConnectionPool::Lease::Lease(ConnectionPool& pool) : pool_(pool) {
  std::unique_lock<std::mutex> lock(pool_.mutex_);
  pool_.available_.wait(lock, [&] { return pool_.free_ > 0; });
  --pool_.free_;
  if (!pool_.idle_.empty()) {
    connection_ = std::move(pool_.idle_.back());
    pool_.idle_.pop_back();
  }
}

ConnectionPool::Lease::~Lease() {
  {
    std::lock_guard<std::mutex> lock(pool_.mutex_);
    if (connection_) pool_.idle_.push_back(std::move(connection_));
    ++pool_.free_;
  }
  pool_.available_.notify_one();
}

SqlConnection& ConnectionPool::Lease::Connection() {
  if (!connection_) connection_ = pool_.factory_();
  return *connection_;
}
