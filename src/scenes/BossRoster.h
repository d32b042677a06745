#pragma once

#include <array>
#include <string>

#include "platform/core/Color.h"
#include "scenes/EnemyLook.h"

// The 36 bosses: six per gang, one per level of its act, each with its own name, look and health. The
// content's levels name them by template: "BossA" .. "BossF" for the first gang (level 1 to 6 of act 1),
// "BossA2" .. "BossF2" for the second, and so on to "BossF6".
class BossRoster {
 public:
  static constexpr int kGangs = 6;
  static constexpr int kPerGang = 6;

  struct Entry {
    const char* name;  // shown by the boss banner and the dead list
    float health;
    int helmetPoints;     // 0: no helmet
    int bodyArmorPoints;  // 0: no body armour
    Color jacket;
    Color skin;
    const char* gear;  // a row of faces.json's Gear
    Color gearColor;
    bool shades;
    bool beard;
  };

  // The template name of boss `level` (0..5) of gang `gang` (0..5).
  static std::string TemplateName(int gang, int level);
  static const std::array<Entry, kGangs * kPerGang>& All();
  static const Entry& At(int gang, int level) { return All()[size_t(gang * kPerGang + level)]; }
};
