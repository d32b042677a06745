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
  template <typename T>
  void Value(T v) {
    Bytes(&v, sizeof v);
  }
  uint64_t hash = 1469598103934665603ull;
};

void HashTree(const GameObject& o, Hasher& h) {
  h.Text(o.name);
  h.Value<uint8_t>(o.activeSelf() ? 1 : 0);
  const Transform& t = o.transform();
  h.Value(t.localPosition.x);
  h.Value(t.localPosition.y);
  h.Value(t.localPosition.z);
  h.Value(t.localRotation);
  h.Value(t.localScale.x);
  h.Value(t.localScale.y);
  h.Value<uint32_t>(uint32_t(o.children().size()));
  for (const auto& child : o.children()) HashTree(*child, h);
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

  Hasher store;
  PreferencesStore& prefs = PlayerPrefs::Store();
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
  d.store = store.hash;

  std::mt19937_64 copy = Random::engine();
  d.random = copy();
  return d;
}
