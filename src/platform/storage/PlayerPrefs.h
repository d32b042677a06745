#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/storage/PreferencesStore.h"

// The game's one way to the saved data: static reads and writes on the store in use. The application
// hands it the data directory's store at start-up; tests hand it their own. Until then (or after
// Use(nullptr)) it works on an in-memory store, so nothing the game does ever touches a missing store.
class PlayerPrefs {
 public:
  // Not owned: the caller keeps `store` alive while it is in use. nullptr -> a fresh in-memory store.
  static void Use(PreferencesStore* store);
  // The store in use (a lazily made in-memory one if none was given).
  static PreferencesStore& Store();

  static int GetInt(std::string_view key, int defaultValue);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);

  // Called when the store in use begins a fault episode (it cannot write: true) and when it ends (false),
  // whichever store is in use then. `folder` is the store's directory ("" for an in-memory store).
  using FaultListener = std::function<void(bool faulted, const std::string& folder)>;
  static void SetOnWriteFault(FaultListener listener);
};
