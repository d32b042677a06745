#pragma once

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "ConnectionPool.h"

// Every ranked player's entry in memory, in board order, so a rank (and the entries around it) is answered
// without the database: a sorted set with positions (an order-statistics tree), about 170 bytes a player.
// It follows the database by its ranked version (BoardStore::RankedVersion): every refreshMs its thread
// applies the changes after the version it holds (BoardStore::ChangesAfter), or reads every ranked player
// again when those are not all kept. A request that read a newer version (a submission's status, a name
// change) first brings it up to that version; until the first reading is done, or when it cannot catch
// up at once, a rank is read from the database instead (the caller's fallback).
class RankMirror {
 public:
  RankMirror(ConnectionPool& pool, int refreshMs);
  ~RankMirror();
  RankMirror(const RankMirror&) = delete;
  RankMirror& operator=(const RankMirror&) = delete;

  struct Place {
    BoardStore::Entry entry;
    std::vector<BoardStore::Entry>
        around;  // when asked for: up to `around` above and below, the player's included
  };
  // The player's place, when the mirror is current and holds them (unranked and unknown players are the
  // database's to answer).
  std::optional<Place> PlaceOf(std::int64_t player, int around);
  // A version read by a request: the next answer waits until the mirror has it.
  void Observe(std::int64_t version);

 private:
  // Board order: higher score, then the earlier verified, then the lower id.
  using Key = std::tuple<std::int64_t, std::int64_t, std::int64_t>;  // -score, at, id
  using Order = __gnu_pbds::tree<Key, __gnu_pbds::null_type, std::less<Key>, __gnu_pbds::rb_tree_tag,
                                 __gnu_pbds::tree_order_statistics_node_update>;
  struct Player {
    std::int64_t score;
    std::int64_t at;
    int level;
    std::string name;
  };
  struct Board {
    Order order;
    std::unordered_map<std::int64_t, Player> players;
    void Put(const BoardStore::Entry& e);
    BoardStore::Entry EntryAt(const Key& key, std::int64_t rank) const;
  };

  // Brings the mirror to the database's version: the changes since, or everything when allowed and the
  // changes are not enough. False when it is still behind `wanted`.
  bool CatchUp(std::int64_t wanted, bool readAll);
  void ReadAll();
  void Refresh();

  ConnectionPool& pool_;
  const int refreshMs_;
  std::atomic<std::int64_t> seen_{0};      // the newest version a request has read
  std::atomic<std::int64_t> version_{-1};  // the version the mirror holds; -1 before the first reading
  std::shared_mutex mutex_;                // guards board_ (shared for reads)
  std::unique_ptr<Board> board_;
  std::mutex updating_;  // one catching up at a time
  std::mutex stopMutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::thread refresher_;
};
