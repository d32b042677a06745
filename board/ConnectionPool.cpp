/*
 * Lends a fixed number of slots to leases in order of arrival; a slot may come without an open
 * connection, which the lease then opens on first use.
 */
#include "ConnectionPool.h"

ConnectionPool::ConnectionPool(Factory factory, int size) : factory_(std::move(factory)), free_(size) {}

ConnectionPool::Lease::Lease(ConnectionPool& pool) : pool_(pool) {
  std::unique_lock<std::mutex> lock(pool_.mutex_);
  if (pool_.free_ > 0 && pool_.waiting_.empty()) {
    --pool_.free_;
    if (!pool_.idle_.empty()) {
      connection_ = std::move(pool_.idle_.back());
      pool_.idle_.pop_back();
    }
    return;
  }
  Waiter me;
  pool_.waiting_.push_back(&me);
  me.turn.wait(lock, [&] { return me.granted; });
  connection_ = std::move(me.connection);
}

ConnectionPool::Lease::~Lease() {
  std::lock_guard<std::mutex> lock(pool_.mutex_);
  if (!pool_.waiting_.empty()) {
    // The slot passes straight to the oldest waiter (with the connection, unless it was dropped).
    Waiter* next = pool_.waiting_.front();
    pool_.waiting_.pop_front();
    next->connection = std::move(connection_);
    next->granted = true;
    // Notified under the mutex: the Waiter lives on the waiting thread's stack and may be gone
    // once that thread sees granted.
    next->turn.notify_one();
    return;
  }
  if (connection_) pool_.idle_.push_back(std::move(connection_));
  ++pool_.free_;
}

SqlConnection& ConnectionPool::Lease::Connection() {
  // Runs without the mutex, so a slow connect holds up no other lease; if the factory throws, the
  // destructor still returns the slot.
  if (!connection_) connection_ = pool_.factory_();
  return *connection_;
}
