/*
 * Forwards integers to PlayerPrefs as they are, sharing one key space with direct PlayerPrefs
 * callers.
 */
#include "gameflow/SecurePlayerPref.h"

#include "platform/storage/PlayerPrefs.h"

void SecurePlayerPref::SetInt(const std::string& key, int value) {
  PlayerPrefs::SetInt(key, value);
}

int SecurePlayerPref::GetInt(const std::string& key, int defaultValue) {
  return PlayerPrefs::GetInt(key, defaultValue);
}
