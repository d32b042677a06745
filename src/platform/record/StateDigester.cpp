#include "platform/record/StateDigester.h"

#include <cstring>
#include <random>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/record/SessionHeader.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/ScoreTable.h"

namespace {
// FNV-1a over bytes for the few texts (store keys), and a word at a time for the world, whose thousands of
// objects are hashed every second of a session.
class Hasher {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      hash ^= p[i];
      hash *= 1099511628211ull;
    }
  }
  void Text(const std::string& s) {
    Bytes(s.data(), s.size());
    Bytes("", 1);
  }
  void Word(uint64_t w) {
    hash = (hash ^ w) * 0x9e3779b97f4a7c15ull;
    hash ^= hash >> 29;
  }
  template <typename T>
  void Value(T v) {
    uint64_t w = 0;
    std::memcpy(&w, &v, sizeof v < sizeof w ? sizeof v : sizeof w);
    Word(w);
  }
  void Name(const std::string& s) {
    Word(s.size());
    for (size_t at = 0; at < s.size(); at += 8) {
      uint64_t w = 0;
      std::memcpy(&w, s.data() + at, s.size() - at < 8 ? s.size() - at : 8);
      Word(w);
    }
  }
  uint64_t hash = 1469598103934665603ull;
};

uint64_t Pair(float a, float b) {
  uint32_t x = 0, y = 0;
  std::memcpy(&x, &a, 4);
  std::memcpy(&y, &b, 4);
  return (uint64_t(x) << 32) | y;
}

// An inactive object counts with its own place only: nothing below it runs until it is shown again.
void HashTree(const GameObject& o, Hasher& h) {
  h.Word(o.name.size());
  const Transform& t = o.transform();
  h.Word(Pair(t.localPosition.x, t.localPosition.y));
  h.Word(Pair(t.localPosition.z, t.localRotation));
  h.Word(Pair(t.localScale.x, t.localScale.y));
  h.Word((uint64_t(o.children().size()) << 1) | (o.activeSelf() ? 1 : 0));
  if (!o.activeSelf()) return;
  for (const auto& child : o.children()) HashTree(*child, h);
}

uint64_t StoreHash(PreferencesStore& prefs) {
  Hasher store;
  for (const PreferencesStore::Entry& e : prefs.Entries()) {
    if (SessionHeader::IsPrivateKey(e.key)) continue;
    store.Text(e.key);
    store.Value<uint8_t>(e.isInt ? 1 : 0);
    store.Text(e.value);
  }
  // Row ids are left out: a store rebuilt from a record numbers its later rows from its own counter.
  for (const ScoreTable::BoardRow& r : ScoreTable(prefs).All()) {
    store.Text(r.board);
    store.Value(r.row.score);
    store.Value(r.row.level);
    store.Text(r.row.date);
  }
  return store.hash;
}
}  // namespace

StateDigest StateDigester::Take(const Scene* scene) {
  StateDigest d;
  Hasher world;
  world.Value(Time::time);
  world.Value(Time::unscaledTime);
  world.Value(Time::timeScale);
  world.Value(Time::frameCount);
  if (scene) {
    world.Text(scene->name());
    for (const auto& root : scene->roots()) HashTree(*root, world);
  }
  d.world = world.hash;

  PreferencesStore& prefs = PlayerPrefs::Store();
  // The store is read again only when it has changed since the last digest (a read queries every key).
  if (&prefs != lastStore_ || prefs.changes() != lastChanges_) {
    lastHash_ = StoreHash(prefs);
    lastStore_ = &prefs;
    lastChanges_ = prefs.changes();
  }
  d.store = lastHash_;

  std::mt19937_64 copy = Random::engine();
  d.random = copy();
  return d;
}
