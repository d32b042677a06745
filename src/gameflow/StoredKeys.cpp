/*
 * Keeps the fixed preference keys and their defaults in one compile-time table, and builds
 * per-item keys by joining strings. Fixed hands out the whole table and Find a pointer into it, so
 * neither result needs freeing.
 */
#include "gameflow/StoredKeys.h"

#include <array>

namespace {
using E = StoredKeys::Entry;
using T = StoredKeys::eType;

constexpr std::array kFixed = {
    E{"PREF_GOLD", T::INT, 0, {}},
    E{"PREF_HIGHSCORE", T::INT, 0, {}},
    E{"LAST_LEVEL", T::INT, 0, {}},
    E{"DEADLIST_REWARD_ACT", T::INT, -1, {}},
    E{"SELECTED_GUN", T::INT, 0, {}},
    E{"PREF_PLAYER_OUTFIT", T::INT, 0, {}},
    E{"LAST_DAILY_REWARD_SET", T::INT, 0, {}},
    E{"LAST_DAILY_REWARD_ID", T::INT, 0, {}},
    E{"LAST_DAILY_REWARD_TIME", T::STRING, 0, ""},
    E{"AUTO_LOG_IN", T::INT, 0, {}},
    E{"PREF_SOUND", T::INT, 1, {}},
    E{"PREF_MUSIC", T::INT, 1, {}},
    E{"PREF_HAPTICS", T::INT, 1, {}},
    E{"PREF_REDUCED_MOTION", T::INT, 0, {}},
    E{"PREF_IS_FIRST_OPEN", T::INT, 1, {}},
    E{"PREF_IS_FIRST_PLAY", T::INT, 1, {}},
};
}  // namespace

std::span<const StoredKeys::Entry> StoredKeys::Fixed() {
  return kFixed;
}

const StoredKeys::Entry* StoredKeys::Find(std::string_view key) {
  // The match is exact and case-sensitive; a per-item key such as a gun's level is not in the
  // table and gives null.
  for (const Entry& e : kFixed)
    if (e.key == key) return &e;
  return nullptr;
}

std::string StoredKeys::GunUnlocked(std::string_view gunName) {
  // A gun named Uzi gives GUN_UziIS_UNLOCKED; changing the spelling would cut players off from
  // values already saved.
  return "GUN_" + std::string(gunName) + "IS_UNLOCKED";
}

std::string StoredKeys::GunLevel(std::string_view gunName) {
  return std::string(gunName) + "_GUN_LEVEL";
}

std::string StoredKeys::OutfitUnlocked(std::string_view templateName) {
  return "OUTFIT_" + std::string(templateName) + "IS_UNLOCKED";
}
