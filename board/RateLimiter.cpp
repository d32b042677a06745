#include "RateLimiter.h"

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
  if (perMinute_ <= 0) return true;
  const auto minute = std::chrono::minutes(1);
  std::lock_guard<std::mutex> lock(mutex_);
  // Old windows are dropped now and then so the map stays as large as one minute's keys.
  if (windows_.size() > 100000) {
    for (auto it = windows_.begin(); it != windows_.end();) {
      it = (now - it->second.start >= minute) ? windows_.erase(it) : std::next(it);
    }
  }
  Window& w = windows_[key];
  if (w.count == 0 || now - w.start >= minute) {
    w.start = now;
    w.count = 0;
  }
  if (w.count >= perMinute_) return false;
  ++w.count;
  return true;
}
