#pragma once

#include <array>
#include <vector>

#include "platform/core/Ref.h"

class GunItem;
class Image;

// A gun's key stats as three bars, measured against the best gun of the catalogue: damage per bullet,
// bullets per shot and reload (shorter is fuller). The scale is read from the catalogue's authored
// values, so a new gun in the content moves it; an upgraded value beyond the best authored one shows a
// full bar. Every bar shows a sliver at least, so an empty stat still reads as a bar.
struct GunStatBars {
  enum Stat { DAMAGE = 0, BULLETS = 1, RELOAD = 2 };
  static constexpr float kSliver = 0.08f;

  std::array<Ref<Image>, 3> bars;  // filled images, in Stat order

  // Fractions 0..1 of `gun`'s current stats against the best of `catalogue`.
  static std::array<float, 3> Fractions(const GunItem& gun, const std::vector<GunItem>& catalogue);
  // Fills the bars for `gun` against the catalogue of the scene's CommonGun.
  void Show(const GunItem& gun) const;
};
