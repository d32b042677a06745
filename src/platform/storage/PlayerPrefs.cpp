/*
 * Forwards reads and writes to the store g_store points at: the caller's, or an in-memory one
 * built on first need. Use swaps that pointer and hooks the new store's fault callback, which
 * passes reports on to the single listener.
 */
#include "platform/storage/PlayerPrefs.h"
#include "platform/core/ProcessState.h"

#include <filesystem>
#include <memory>

namespace {
PreferencesStore* g_store = nullptr;
std::unique_ptr<PreferencesStore> g_memory;  // the fallback, owned here
PlayerPrefs::FaultListener g_onFault;

void Listen(PreferencesStore& store) {
  PreferencesStore* watched = &store;
  store.SetOnWriteFault([watched](bool faulted) {
    // A replaced store keeps this callback, so the comparison drops its reports. The listener is
    // looked up at call time and may be set before or after Use.
    if (g_onFault && watched == g_store)
      g_onFault(faulted, watched->path().empty()
                             ? std::string()
                             : std::filesystem::path(watched->path()).parent_path().string());
  });
}
}  // namespace

void PlayerPrefs::Use(PreferencesStore* store) {
  if (store != nullptr) {
    g_store = store;
    g_memory.reset();
    Listen(*store);
    return;
  }
  // Any earlier fallback is destroyed here with its values, so references Store() gave to it end
  // too.
  g_memory = PreferencesStore::InMemory();
  g_store = g_memory.get();
  Listen(*g_store);
}

void PlayerPrefs::SetOnWriteFault(FaultListener listener) {
  g_onFault = std::move(listener);
}

PreferencesStore& PlayerPrefs::Store() {
  if (g_store == nullptr) Use(nullptr);
  return *g_store;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return Store().GetInt(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Store().SetInt(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}

namespace {
// The store in use is the caller's (or the in-memory fallback made on first use).
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "PlayerPrefs store and fault listener", ProcessState::Lifetime::Process,
    [] {
      // Only the pointer to a caller's store is dropped; the next access builds an empty fallback.
      g_store = nullptr;
      g_memory.reset();
      g_onFault = {};
    },
    [] { return (g_store == nullptr || g_store == g_memory.get()) && !g_onFault; });
}  // namespace
