/*
 * Forwards each read and write to the store behind g_store, which Store() sets up on first need.
 */
#include "platform/storage/PlayerPrefs.h"

#include <memory>

namespace {
PreferencesStore* g_store = nullptr;
std::unique_ptr<PreferencesStore> g_memory;  // the fallback, owned here
}  // namespace

void PlayerPrefs::Use(PreferencesStore* store) {
  if (store != nullptr) {
    g_store = store;
    // Freed only after g_store points elsewhere. Values written to the fallback are dropped, not
    // carried over.
    g_memory.reset();
    return;
  }
  // Replaces any earlier fallback, so references Store() gave to it become invalid.
  g_memory = PreferencesStore::InMemory();
  g_store = g_memory.get();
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
