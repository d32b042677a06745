/*
 * Keeps the ranked players in memory and answers places from there, handing back nothing when the
 * caller should ask the database. Requests raise seen_ through Observe, and PlaceOf compares it
 * with version_ to decide whether to catch up first. Both requests and the refresher thread go
 * through CatchUp, which applies recent changes or, for the refresher alone, rebuilds the board.
 * updating_ admits one updater at a time, while mutex_ is held exclusively just for changing or
 * swapping board_, so database reads do not block lookups.
 */
#include "RankMirror.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

namespace {
// Ranked players read per statement when reading them all.
constexpr int kPage = 20000;
}  // namespace

RankMirror::RankMirror(ConnectionPool& pool, int refreshMs)
    : pool_(pool), refreshMs_(refreshMs), board_(std::make_unique<Board>()) {
  // Started in the body, when every member the thread uses has been constructed.
  refresher_ = std::thread([this] { Refresh(); });
}

RankMirror::~RankMirror() {
  {
    std::lock_guard<std::mutex> lock(stopMutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  // Waits for a round in progress to end, so the thread never outlives the members it uses.
  refresher_.join();
}

void RankMirror::Observe(std::int64_t version) {
  std::int64_t seen = seen_.load();
  // Keeps the maximum under concurrent calls: a failed exchange reloads seen, and the loop ends
  // once another request has stored an equal or newer version.
  while (version > seen && !seen_.compare_exchange_weak(seen, version)) {
  }
}

void RankMirror::Board::Put(const BoardStore::Entry& e) {
  auto found = players.find(e.player);
  if (found != players.end()) {
    // The old key must be rebuilt from the stored score and time before the player is erased, or a
    // stale entry would stay in the tree and shift the ranks below it.
    order.erase(Key{-found->second.score, found->second.at, e.player});
    players.erase(found);
  }
  players.emplace(e.player, Player{e.score, e.at, e.level, e.name});
  order.insert(Key{-e.score, e.at, e.player});
}

BoardStore::Entry RankMirror::Board::EntryAt(const Key& key, std::int64_t rank) const {
  const Player& p = players.at(std::get<2>(key));
  BoardStore::Entry e;
  e.rank = rank;
  e.player = std::get<2>(key);
  e.name = p.name;
  e.score = p.score;
  e.level = p.level;
  e.at = p.at;
  return e;
}

std::optional<RankMirror::Place> RankMirror::PlaceOf(std::int64_t player, int around) {
  if (version_.load() < seen_.load()) {
    try {
      if (!CatchUp(seen_.load(), false)) return std::nullopt;
    } catch (const SqlConnection::Unavailable&) {
      return std::nullopt;
    }
  }
  std::shared_lock<std::shared_mutex> lock(mutex_);
  if (version_.load() < 0) return std::nullopt;
  auto found = board_->players.find(player);
  if (found == board_->players.end()) return std::nullopt;
  const Key key{-found->second.score, found->second.at, player};
  // order_of_key counts the keys before this one, so the best player has position 0 and rank 1.
  const auto position = static_cast<std::int64_t>(board_->order.order_of_key(key));
  Place place{board_->EntryAt(key, position + 1), {}};
  if (around > 0) {
    // Cut off at the top of the board: position 1 with around 2 gives positions 0 to 3, which are
    // ranks 1 to 4.
    const std::int64_t first = std::max<std::int64_t>(0, position - around);
    auto it = board_->order.find_by_order(static_cast<std::size_t>(first));
    for (std::int64_t i = first; i <= position + around && it != board_->order.end(); ++i, ++it) {
      place.around.push_back(board_->EntryAt(*it, i + 1));
    }
  }
  return place;
}

bool RankMirror::CatchUp(std::int64_t wanted, bool readAll) {
  // A request does not wait while the refresher reads everything (seconds): the database answers it.
  std::unique_lock<std::mutex> one(updating_, std::defer_lock);
  if (readAll) {
    one.lock();
  } else if (!one.try_lock()) {
    return false;
  }
  // Checked under updating_, as another thread may have caught up in the meantime.
  if (version_.load() >= wanted) return true;
  const std::int64_t held = version_.load();
  if (held >= 0) {
    // The version first: changes read after it reach at least that far.
    std::int64_t target = 0;
    std::vector<BoardStore::Change> changes;
    pool_.With([&](BoardStore& store) {
      target = store.RankedVersion();
      changes = store.ChangesAfter(held);
      return 0;
    });
    // Only an unbroken run of versions from the one held is a complete account.
    std::int64_t next = held;
    std::size_t usable = 0;
    // With 10 held and changes 11, 12 and 14, the run stops at 12; if the target is 14, that is
    // not enough and nothing is applied.
    while (usable < changes.size() && changes[usable].version == next + 1) {
      next = changes[usable].version;
      ++usable;
    }
    if (next >= target) {
      std::unique_lock<std::shared_mutex> lock(mutex_);
      for (std::size_t i = 0; i < usable; ++i) board_->Put(changes[i].entry);
      // Stored under the same lock as the entries, so a reader holding mutex_ sees a version that
      // matches the board.
      version_.store(next);
      return next >= wanted;
    }
  }
  if (!readAll) return false;
  ReadAll();
  return version_.load() >= wanted;
}

void RankMirror::ReadAll() {
  // Read outside the lock (seconds for a million players) while the old mirror, or the database, answers.
  const auto start = std::chrono::steady_clock::now();
  auto fresh = std::make_unique<Board>();
  std::int64_t version = 0;
  // Read before the pages: a change made during the paging has a higher version and is applied
  // again later, which is harmless because Put replaces the entry.
  pool_.With([&](BoardStore& store) { return version = store.RankedVersion(); });
  std::int64_t after = std::numeric_limits<std::int64_t>::min();
  for (;;) {
    auto page = pool_.With([&](BoardStore& store) { return store.RankedAfter(after, kPage); });
    for (const auto& e : page) fresh->Put(e);
    // A short page is the last one; when the count is an exact multiple of kPage, one more, empty
    // page ends the loop.
    if (page.size() < static_cast<std::size_t>(kPage)) break;
    after = page.back().player;
  }
  const std::size_t count = fresh->players.size();
  {
    std::unique_lock<std::shared_mutex> lock(mutex_);
    board_ = std::move(fresh);
    version_.store(version);
  }
  std::fprintf(stderr, "board: %zu ranked players read into memory in %lld ms\n", count,
               static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - start)
                                          .count()));
}

void RankMirror::Refresh() {
  std::unique_lock<std::mutex> lock(stopMutex_);
  bool first = true;
  // The first round runs without waiting, so the mirror fills at startup; afterwards a true result
  // means stopping_ was set.
  while (first ||
         !stopped_.wait_for(lock, std::chrono::milliseconds(refreshMs_), [this] { return stopping_; })) {
    first = false;
    // Released during the database work so the destructor can set stopping_ without waiting for
    // it.
    lock.unlock();
    try {
      const std::int64_t version = pool_.With([](BoardStore& store) { return store.RankedVersion(); });
      if (version > version_.load()) CatchUp(version, true);
    } catch (const std::exception&) {
      // The database is down or restarting: ranks are read from it (and fail) meanwhile.
    }
    lock.lock();
  }
}
