#pragma once

#include <span>
#include <string>
#include <string_view>

// Every key the game keeps in the preferences store.
//
// Fixed keys are listed with their type and the value read when the key is absent. Per-item keys
// are built from an item's name, with nothing inserted between the parts: items are identified by
// name, so reordering the gun or outfit lists keeps ownership and levels, renaming an item loses
// them, and two items with the same name share their keys.
class StoredKeys {
 public:
  enum class eType { INT, STRING };

  struct Entry {
    std::string_view key;
    eType type;
    int intDefault;                // for INT keys
    std::string_view textDefault;  // for STRING keys
  };

  // The fixed keys, in the order of the store's documentation.
  static std::span<const Entry> Fixed();
  // The entry of a fixed key, or null for a key that is not one.
  static const Entry* Find(std::string_view key);

  // "GUN_" + gun name + "IS_UNLOCKED": 1 when the gun is owned.
  static std::string GunUnlocked(std::string_view gunName);
  // gun name + "_GUN_LEVEL": the gun's upgrade level.
  static std::string GunLevel(std::string_view gunName);
  // "OUTFIT_" + the outfit template's own name + "IS_UNLOCKED": 1 when the outfit is owned.
  static std::string OutfitUnlocked(std::string_view templateName);
};
