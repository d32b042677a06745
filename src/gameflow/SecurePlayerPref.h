#pragma once

#include <string>

// Integer store access that passes key and value through unchanged. No stored key of the game
// goes through it.
class SecurePlayerPref {
 public:
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue);
};
