/*
 * Converts a session header to bytes and back, field by field without names or tags, so Encode and
 * Decode must keep the same order. It also decides which keys are private and provides a running
 * hash.
 */
#include "platform/record/SessionHeader.h"

#include "platform/record/ByteReader.h"
#include "platform/record/ByteWriter.h"

namespace {
// The most rows and keys a header may hold: far above any real store, low enough that a forged count
// cannot make the decoder reserve gigabytes.
constexpr uint64_t kMaxItems = 1u << 20;
}  // namespace

std::string SessionHeader::Encode() const {
  ByteWriter out;
  out.Text(gameVersion);
  out.Fixed64(contentHash);
  out.Text(buildKind);
  out.Fixed64(seed);
  out.Fixed64(randomCheck);
  out.Text(clock);
  // One bit for each flag: a headless session played by the bot without a person's limits gives 1
  // | 2 = 3.
  out.Byte(uint8_t((headless ? 1 : 0) | (autoplay ? 2 : 0) | (autoplayHuman ? 4 : 0)));
  out.Text(ads);
  out.Text(gamesService);
  out.Varint(store.size());
  for (const StoreEntry& e : store) {
    out.Text(e.key);
    out.Byte(e.isInt ? 1 : 0);
    out.Text(e.value);
  }
  out.Varint(scores.size());
  for (const ScoreRow& r : scores) {
    out.Text(r.board);
    out.Signed(r.id);
    out.Signed(r.score);
    out.Signed(r.level);
    out.Text(r.date);
  }
  return out.bytes();
}

bool SessionHeader::Decode(std::string_view bytes, SessionHeader& h) {
  h = SessionHeader{};
  ByteReader in(bytes);
  h.gameVersion = in.Text();
  h.contentHash = in.Fixed64();
  h.buildKind = in.Text();
  h.seed = in.Fixed64();
  h.randomCheck = in.Fixed64();
  h.clock = in.Text();
  const uint8_t flags = in.Byte();
  h.headless = flags & 1;
  h.autoplay = flags & 2;
  h.autoplayHuman = flags & 4;
  h.ads = in.Text();
  h.gamesService = in.Text();
  const uint64_t entries = in.Varint();
  if (entries > kMaxItems) return false;
  // Testing ok() each round ends the loop once the bytes run out, so a count of a million over a
  // short input does not add a million empty entries.
  for (uint64_t i = 0; i < entries && in.ok(); ++i) {
    StoreEntry e;
    e.key = in.Text();
    e.isInt = in.Byte() != 0;
    e.value = in.Text();
    h.store.push_back(std::move(e));
  }
  const uint64_t rows = in.Varint();
  if (rows > kMaxItems) return false;
  for (uint64_t i = 0; i < rows && in.ok(); ++i) {
    ScoreRow r;
    r.board = in.Text();
    r.id = in.Signed();
    r.score = in.Signed();
    r.level = in.Signed();
    r.date = in.Text();
    h.scores.push_back(std::move(r));
  }
  return in.ok() && in.atEnd();
}

bool SessionHeader::IsPrivateKey(std::string_view key) {
  return key.substr(0, 6) == "BOARD_";
}

// Folds in one byte at a time, so passing an earlier result as hash continues it: Hash(b, Hash(a))
// equals the hash of a and b joined, with no trace of where a ended.
uint64_t SessionHeader::Hash(std::string_view bytes, uint64_t hash) {
  for (char c : bytes) {
    hash ^= uint8_t(c);
    hash *= 1099511628211ull;
  }
  return hash;
}
