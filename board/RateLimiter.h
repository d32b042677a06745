#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

// Requests allowed per key (a token's hash, an address) per minute, counted in fixed one-minute windows.
// A limit of 0 lets everything through. Thread-safe. In memory: each board process limits on its own, so
// behind a balancer over k processes a key gets at most k times the limit.
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}

  // True when the request is allowed (and counted); false when the key used up this minute.
  bool Allow(const std::string& key, Clock::time_point now = Clock::now());

 private:
  struct Window {
    Clock::time_point start;
    int count = 0;
  };
  int perMinute_;
  std::mutex mutex_;
  std::unordered_map<std::string, Window> windows_;
};
