#include "TopCache.h"

#include <nlohmann/json.hpp>

TopCache::TopCache(ConnectionPool& pool, int maxLimit, int refreshMs)
    : pool_(pool), maxLimit_(maxLimit), refreshMs_(refreshMs) {
  refresher_ = std::thread([this] { Refresh(); });
}

TopCache::~TopCache() {
  {
    std::lock_guard<std::mutex> lock(stopMutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  refresher_.join();
}

void TopCache::Observe(std::int64_t version) {
  std::int64_t seen = seen_.load();
  while (version > seen && !seen_.compare_exchange_weak(seen, version)) {
  }
}

std::shared_ptr<const TopCache::Snapshot> TopCache::Current() {
  std::lock_guard<std::mutex> lock(mutex_);
  return current_;
}

std::shared_ptr<const TopCache::Snapshot> TopCache::ReloadIfOlder(std::int64_t version) {
  std::lock_guard<std::mutex> one(loading_);
  // Another thread may have read it while this one waited.
  std::shared_ptr<const Snapshot> snapshot = Current();
  if (snapshot && snapshot->version >= version) return snapshot;
  // The version first: entries read after it are at least as new, so the cache is never older than the
  // version it claims (at worst it is read once more).
  auto fresh = std::make_shared<Snapshot>();
  pool_.With([&](BoardStore& store) {
    fresh->version = store.RankedVersion();
    fresh->entries.clear();
    for (const BoardStore::Entry& e : store.Top(maxLimit_)) {
      fresh->entries.push_back(nlohmann::json{
          {"rank", e.rank}, {"player", e.player}, {"name", e.name}, {"score", e.score}, {"level", e.level}}
                                   .dump());
    }
    return 0;
  });
  {
    std::lock_guard<std::mutex> lock(mutex_);
    current_ = fresh;
  }
  Observe(fresh->version);
  return fresh;
}

std::string TopCache::Body(int limit) {
  std::shared_ptr<const Snapshot> snapshot = Current();
  const std::int64_t seen = seen_.load();
  if (!snapshot || snapshot->version < seen) {
    try {
      snapshot = ReloadIfOlder(seen);
    } catch (const SqlConnection::Unavailable&) {
      if (!snapshot) throw;
    }
  }
  std::string body = "{\"entries\":[";
  const std::size_t count = std::min(snapshot->entries.size(), static_cast<std::size_t>(limit));
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) body += ',';
    body += snapshot->entries[i];
  }
  body += "]}";
  return body;
}

void TopCache::Refresh() {
  std::unique_lock<std::mutex> lock(stopMutex_);
  while (!stopped_.wait_for(lock, std::chrono::milliseconds(refreshMs_), [this] { return stopping_; })) {
    lock.unlock();
    try {
      // Read ahead of the requests, so that they seldom wait for a reload themselves.
      const std::int64_t version = pool_.With([](BoardStore& store) { return store.RankedVersion(); });
      std::shared_ptr<const Snapshot> snapshot = Current();
      if (snapshot && snapshot->version < version) ReloadIfOlder(version);
    } catch (const std::exception&) {
      // The database is down or restarting: the requests report it; the cache keeps what it has.
    }
    lock.lock();
  }
}
