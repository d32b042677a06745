/*
 * Holds the fixed table of bosses and spells their template names. Rows are stored gang by gang
 * with the levels in rising order, and At finds a boss purely by position, so the order of the
 * rows is part of the data. The table is a compile-time constant that callers read by reference.
 */
#include "scenes/BossRoster.h"

namespace {
// Keeps the rows short. It has to stay constexpr, since the table below is built from it at
// compile time.
constexpr Color C(unsigned hex) {
  return Color::FromHex(hex);
}

// Health grows by two a level and by one a gang; armour follows the level: none on the first two,
// a helmet on the third, body armour on the fourth, both on the last two.
using E = BossRoster::Entry;
// Row index is gang x 6 + level, both from 0. Gang 2, level 3 is row 15, Moss, whose health
// follows 10 + gang + 2 x level = 18; the last row gives 10 + 5 + 10 = 25. Dropping or inserting a
// row shifts every boss after it. Values are matched to Entry's fields by position, so swapping
// the two armour numbers or the two flags still compiles: in The Butcher's row, 0 then 4 means no
// helmet and 4 points of body armour. The gear text must name an existing row of faces.json's
// Gear.
constexpr std::array<E, 36> kRoster = {{
    // Red Fangs: reds, maroons and black.
    {"Big Tony", 10, 0, 0, C(0x8e2b21), C(0xe0ac69), "Hat", C(0x3b1410), false, false},
    {"Razor", 12, 0, 0, C(0xc0392b), C(0xf1c27d), "Mohawk", C(0x1a1a1a), true, false},
    {"Mad Dog", 14, 3, 0, C(0x6d2a1f), C(0xc68642), "Bandana", C(0xb02a2a), false, true},
    {"The Butcher", 16, 0, 4, C(0xe8e2d8), C(0xf1c27d), "Cap", C(0x8e2b21), false, false},
    {"Iron Mike", 18, 4, 4, C(0x4a2a2a), C(0x8d5524), "Shades", C(0x111111), false, false},
    {"Don Vito", 20, 6, 6, C(0x1e1414), C(0xe0ac69), "Slick", C(0x2a2a2a), true, true},
    // Blue Vipers: blues and teal.
    {"Cobra Kim", 11, 0, 0, C(0x2e5fa8), C(0xf1c27d), "Slick", C(0x101018), false, false},
    {"Slick Rico", 13, 0, 0, C(0x1f3f73), C(0xc68642), "Hat", C(0x0d1a33), true, false},
    {"Venom Vic", 15, 3, 0, C(0x3a8fb0), C(0xe0ac69), "Bandana", C(0x1b6e5a), false, false},
    {"Blue Sal", 17, 0, 4, C(0x5b8bd6), C(0x8d5524), "Beanie", C(0x1f3f73), false, true},
    {"Mamba Joe", 19, 4, 4, C(0x173042), C(0xc68642), "Cap", C(0x2a9d8f), true, false},
    {"Viper Queen", 21, 6, 6, C(0x2a4f8f), C(0xf1c27d), "Hood", C(0x14233f), false, false},
    // Green Jackals: greens and olive.
    {"Scrapper", 12, 0, 0, C(0x3c8d40), C(0xe0ac69), "Cap", C(0x2a6030), false, false},
    {"Ol' Jack", 14, 0, 0, C(0x2a6030), C(0xf1c27d), "Hat", C(0x4a3a1a), false, true},
    {"Hyena Hank", 16, 3, 0, C(0x6cbf6f), C(0xc68642), "Bandana", C(0x2a2a2a), false, false},
    {"Moss", 18, 0, 4, C(0x4f6b2a), C(0x8d5524), "Beanie", C(0x3c5a20), false, false},
    {"Big Greenie", 20, 4, 4, C(0x1f4d2a), C(0xe0ac69), "Mohawk", C(0x7fd14f), true, false},
    {"Jackal Prime", 22, 6, 6, C(0x2f3f1f), C(0xc68642), "Hood", C(0x1a2a12), false, true},
    // Gold Crowns: golds and browns.
    {"Goldtooth", 13, 0, 0, C(0xc79b2f), C(0xe0ac69), "Cap", C(0x8f6d1c), false, false},
    {"Duke", 15, 0, 0, C(0x8f6d1c), C(0xf1c27d), "Hat", C(0x2a2010), true, false},
    {"Baron Bling", 17, 3, 0, C(0xe6c35c), C(0xc68642), "Shades", C(0x111111), false, true},
    {"Count Cash", 19, 0, 4, C(0x5a4518), C(0xf1c27d), "Slick", C(0x1a1208), false, true},
    {"The Prince", 21, 4, 4, C(0xb08a2e), C(0x8d5524), "Crown", C(0xe6c35c), false, false},
    {"King Midas", 23, 6, 6, C(0xd4af37), C(0xe0ac69), "Crown", C(0xffd700), true, true},
    // Violet Ghosts: violets and pale greys.
    {"Whisper", 14, 0, 0, C(0x7d3fb0), C(0xf1c27d), "Hood", C(0x3a1d55), false, false},
    {"Shade", 16, 0, 0, C(0x542a78), C(0xc68642), "Hat", C(0x1f0f2e), true, false},
    {"Phantom Phil", 18, 3, 0, C(0xa875d6), C(0xe8e0f0), "Bandana", C(0x2a1540), false, false},
    {"Banshee", 20, 0, 4, C(0x6a2c8f), C(0xf1c27d), "Mohawk", C(0xc070ff), false, false},
    {"Wraith", 22, 4, 4, C(0x3b1d52), C(0xd8d0e0), "Hood", C(0x1a0d26), true, false},
    {"The Ghost", 24, 6, 6, C(0xe8e4f0), C(0xcfc8da), "Hat", C(0x7d3fb0), true, false},
    // Iron Wolves: steel greys and rust.
    {"Rust", 15, 0, 0, C(0x8a4a2a), C(0xe0ac69), "Beanie", C(0x55636e), false, false},
    {"Anvil", 17, 0, 0, C(0x38434b), C(0x8d5524), "Cap", C(0x1e2428), false, true},
    {"Steel Sven", 19, 3, 0, C(0x84939e), C(0xf1c27d), "Slick", C(0xd9c27a), false, true},
    {"Gunmetal", 21, 0, 4, C(0x55636e), C(0xc68642), "Shades", C(0x111111), false, false},
    {"Ironjaw", 23, 4, 4, C(0x2a3238), C(0xe0ac69), "Bandana", C(0x84939e), false, false},
    {"Alpha Wolf", 25, 6, 6, C(0x1a1f24), C(0xf1c27d), "Mohawk", C(0xb0bcc6), true, true},
}};
}  // namespace

// The letter comes from the level and the number from the gang: gang 1, level 2 gives "BossC2".
// Neither argument is checked, so callers must keep both within 0 to 5.
std::string BossRoster::TemplateName(int gang, int level) {
  std::string name = std::string("Boss") + char('A' + level);
  // The first gang has no number, so numbering starts at 2: gang 0, level 0 is plain "BossA", and
  // gang 5, level 5 is "BossF6".
  if (gang > 0) name += std::to_string(gang + 1);
  return name;
}

const std::array<BossRoster::Entry, 36>& BossRoster::All() {
  // The table has static storage, so the reference stays valid and nothing is copied.
  return kRoster;
}
