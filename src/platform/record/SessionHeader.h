#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How a session started, the first block of its record (docs/records.md): everything a replay needs to
// begin exactly where the session began. The store is the player's saved data at launch, every key and
// the local leaderboard rows, except what must never leave the device (IsPrivateKey).
struct SessionHeader {
  struct StoreEntry {
    std::string key;
    bool isInt = false;
    std::string value;  // decimal text for integers
    bool operator==(const StoreEntry&) const = default;
  };
  struct ScoreRow {
    std::string board;
    int64_t id = 0;
    int64_t score = 0;
    int64_t level = 0;
    std::string date;
    bool operator==(const ScoreRow&) const = default;
  };

  std::string gameVersion;   // FLOORSHOT_VERSION of the build that recorded
  uint64_t contentHash = 0;  // of the content the session played (ContentHash)
  std::string buildKind;     // "desktop" or "browser"
  uint64_t seed = 0;
  uint64_t randomCheck = 0;    // the random source's first draw after seeding: the state it started in
  std::string clock;           // the local clock at launch, "YYYY-MM-DD HH:MM:SS"
  bool headless = false;       // recorded headless (fixed frames) or in a window
  bool autoplay = false;       // the game's own bot played (--autoplay)
  bool autoplayHuman = false;  // ... with a person's limits (--autoplay=human)
  std::string ads;             // --ads, the ad stand-in's behaviour
  std::string gamesService;    // --games-service
  std::vector<StoreEntry> store;
  std::vector<ScoreRow> scores;

  bool operator==(const SessionHeader&) const = default;

  std::string Encode() const;
  // False when the bytes are not a whole header.
  static bool Decode(std::string_view bytes, SessionHeader& out);
  // Keys never written into a record: a credential (the board's token) or the queue of uploads. Every
  // key that starts with "BOARD_" is kept out, so the board's own keys stay on the device.
  static bool IsPrivateKey(std::string_view key);
  // FNV-1a 64 of content files given as (name, text) pairs in name order.
  static uint64_t Hash(std::string_view bytes, uint64_t hash = 1469598103934665603ull);
};
