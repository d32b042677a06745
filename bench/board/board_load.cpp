// Load on a running floorshot-board over loopback: `clients` threads for `seconds` seconds, each submitting
// a record now and then (as a new player, so every submission starts a fresh chain and verifies) and
// otherwise reading the top ten or a player's rank. Prints submissions accepted per second and the
// p50/p99 of both reads. Bounded by its options (scripts/bench-board runs it; see the README's figures).
//   bench_board_load PORT RECORD_FILE [--clients N] [--seconds S] [--players N] [--submit-every K]
// --players: ranks are read for ids 1..N (the players scripts/bench-board seeded).
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

std::string TokenOf(const std::string& body) {
  const std::string key = "\"token\":\"";
  std::size_t at = body.find(key);
  return at == std::string::npos ? "" : body.substr(at + key.size(), 64);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: %s PORT RECORD_FILE [--clients N] [--seconds S] [--players N] [--submit-every K]\n",
                 argv[0]);
    return 2;
  }
  const int port = std::atoi(argv[1]);
  std::ifstream in(argv[2], std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string record = buffer.str();
  int clients = 200, seconds = 60, submitEvery = 20;
  long players = 1000000;
  for (int i = 3; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--clients") clients = std::clamp(std::atoi(argv[i + 1]), 1, 1000);
    if (a == "--seconds") seconds = std::clamp(std::atoi(argv[i + 1]), 1, 600);
    if (a == "--players") players = std::max(1L, std::atol(argv[i + 1]));
    if (a == "--submit-every") submitEvery = std::max(1, std::atoi(argv[i + 1]));
  }
  if (record.empty()) {
    std::fprintf(stderr, "no record in %s\n", argv[2]);
    return 2;
  }
  std::mutex mutex;
  std::vector<double> topMs, rankMs;
  // Requests each client had answered: a client left waiting (no thread free for its connection) shows
  // here, while the read figures count only answered requests.
  std::vector<double> answered;
  std::atomic<long> accepted{0}, failed{0};
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_read_timeout(30, 0);
      std::mt19937_64 random(static_cast<std::uint64_t>(c) * 7919 + 1);
      std::vector<double> tops, ranks;
      long done = 0;
      for (long i = 0; Clock::now() < end; ++i, ++done) {
        if (i % submitEvery == 0) {
          auto reg = client.Post("/v1/players", "", "application/json");
          const std::string token = reg && reg->status == 201 ? TokenOf(reg->body) : "";
          httplib::Headers h{{"Authorization", "Bearer " + token}};
          auto res = client.Post("/v1/sessions", h, record, "application/octet-stream");
          (res && res->status == 202 ? accepted : failed)++;
          continue;
        }
        const auto start = Clock::now();
        const bool top = i % 2 == 0;
        auto res =
            top ? client.Get("/v1/leaderboard?limit=10")
                : client.Get(
                      "/v1/players/" +
                      std::to_string(1 + static_cast<long>(random() % static_cast<std::uint64_t>(players))) +
                      "/rank");
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!res || res->status != 200) {
          ++failed;
          continue;
        }
        (top ? tops : ranks).push_back(ms);
      }
      std::lock_guard<std::mutex> lock(mutex);
      answered.push_back(static_cast<double>(done));
      topMs.insert(topMs.end(), tops.begin(), tops.end());
      rankMs.insert(rankMs.end(), ranks.begin(), ranks.end());
    });
  }
  for (auto& t : threads) t.join();
  const std::size_t tops = topMs.size(), ranks = rankMs.size();
  std::printf("clients %d, %d s: submissions accepted %.1f/s (%ld), failed requests %ld\n", clients, seconds,
              static_cast<double>(accepted.load()) / seconds, accepted.load(), failed.load());
  std::printf("requests answered per client: fewest %.0f, median %.0f\n", Percentile(answered, 0.0),
              Percentile(answered, 0.5));
  std::printf("top 10: %zu reads, p50 %.2f ms, p90 %.2f ms, p99 %.2f ms, p99.9 %.2f ms, max %.2f ms\n", tops,
              Percentile(topMs, 0.5), Percentile(topMs, 0.9), Percentile(topMs, 0.99),
              Percentile(topMs, 0.999), Percentile(topMs, 1.0));
  std::printf("rank:   %zu reads, p50 %.2f ms, p90 %.2f ms, p99 %.2f ms, p99.9 %.2f ms, max %.2f ms\n", ranks,
              Percentile(rankMs, 0.5), Percentile(rankMs, 0.9), Percentile(rankMs, 0.99),
              Percentile(rankMs, 0.999), Percentile(rankMs, 1.0));
  return 0;
}
