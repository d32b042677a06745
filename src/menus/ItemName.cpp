/*
 * Capitalises ASCII letters that begin a word in a copy, leaving other bytes untouched.
 */
#include "menus/ItemName.h"

std::string ItemName::Shown(std::string_view name) {
  std::string shown(name);
  bool wordStart = true;
  for (char& c : shown) {
    if (wordStart && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    wordStart = c == ' ' || c == '-';
  }
  return shown;
}
