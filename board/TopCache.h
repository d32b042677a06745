#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ConnectionPool.h"

// The first maxLimit entries of the board in memory, so a top-N read is answered without the database.
// The database keeps a version of the ranked order (board_meta.ranked_version, raised in the same
// transaction as every new best score or a ranked player's new name). The cache is current for the
// version it was read at; it is read again when a newer version is seen:
//  - every refreshMs by its own thread, so every board process sharing the database shows another's
//    verified runs within refreshMs;
//  - at once when a request of this process read a newer version (a submission's status, a name change),
//    so a client that has seen its run verified finds it in the next top-N it reads.
// While the database is down, the last entries read are served.
class TopCache {
 public:
  TopCache(ConnectionPool& pool, int maxLimit, int refreshMs);
  ~TopCache();
  TopCache(const TopCache&) = delete;
  TopCache& operator=(const TopCache&) = delete;

  // The JSON body of the first `limit` entries: {"entries": [...]}. Throws SqlConnection::Unavailable
  // only when nothing was ever read.
  std::string Body(int limit);
  // A version read by a request; a newer one than the cache's makes the next Body read again.
  void Observe(std::int64_t version);

 private:
  struct Snapshot {
    std::int64_t version = 0;
    std::vector<std::string> entries;  // each entry's JSON, in board order
  };
  std::shared_ptr<const Snapshot> Current();
  // Reads the entries from the database unless the cache is at least `version` already.
  std::shared_ptr<const Snapshot> ReloadIfOlder(std::int64_t version);
  void Refresh();

  ConnectionPool& pool_;
  const int maxLimit_;
  const int refreshMs_;
  std::atomic<std::int64_t> seen_{-1};  // the newest version any request or the refresher has read
  std::mutex mutex_;                    // guards current_
  std::shared_ptr<const Snapshot> current_;
  std::mutex loading_;  // one reload at a time; the others wait for its result
  std::mutex stopMutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::thread refresher_;
};
