#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "BoardStore.h"
#include "SqlConnection.h"

// A fixed number of database connections shared by the HTTP threads. Connections are opened when first
// needed, so the board starts while its database is still coming up. A request that meets a lost
// connection is run once more on a fresh one (each request is one transaction, so a second try is safe);
// a second failure reaches the caller as SqlConnection::Unavailable. Requests that find every connection in
// use wait in line: a connection given back goes to the one that has waited longest, never to a request
// that came later (which would otherwise often take it first, leaving a waiter to wait on and on).
class ConnectionPool {
 public:
  using Factory = std::function<std::unique_ptr<SqlConnection>()>;

  ConnectionPool(Factory factory, int size);

  template <typename F>
  auto With(F&& work) -> decltype(work(std::declval<BoardStore&>())) {
    Lease lease(*this);
    try {
      BoardStore store(lease.Connection());
      return work(store);
    } catch (const SqlConnection::Unavailable&) {
      lease.Drop();
      BoardStore store(lease.Connection());
      return work(store);
    }
  }

 private:
  class Lease {
   public:
    explicit Lease(ConnectionPool& pool);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    SqlConnection& Connection();
    void Drop() { connection_.reset(); }

   private:
    ConnectionPool& pool_;
    std::unique_ptr<SqlConnection> connection_;
  };

  // A request waiting for a connection: handed its turn (and the idle connection, if any) by a Lease that
  // ends.
  struct Waiter {
    std::condition_variable turn;
    bool granted = false;
    std::unique_ptr<SqlConnection> connection;
  };

  Factory factory_;
  std::mutex mutex_;
  int free_;  // connections (open or not yet opened) no lease holds
  std::vector<std::unique_ptr<SqlConnection>> idle_;
  std::deque<Waiter*> waiting_;  // oldest first
};
