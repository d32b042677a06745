/*
 * Turns a gun's stats into bar lengths: Fractions finds the best authored value of each stat, Part
 * makes the ratio, and Show applies the results to the images by index.
 */
#include "menus/GunStatBars.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "player/CommonGun.h"
#include "player/GunItem.h"

namespace {
constexpr std::string_view kSelf = "GunStatBars";

// A best of 0 leaves nothing to compare with, so the bar is full.
float Part(float value, float best) {
  return best > 0 ? std::clamp(value / best, GunStatBars::kSliver, 1.0f) : 1.0f;
}
}  // namespace

std::array<float, 3> GunStatBars::Fractions(const GunItem& gun, const std::vector<GunItem>& catalogue) {
  float damage = 0, bullets = 0, period = 0;
  for (const GunItem& g : catalogue) {
    damage = std::max(damage, static_cast<float>(g.StartDamage));
    bullets = std::max(bullets, static_cast<float>(g.StartBulletCount));
    if (g.StartFirePeriod > 0) period = period > 0 ? std::min(period, g.StartFirePeriod) : g.StartFirePeriod;
  }
  // Reload passes its arguments the other way round, as less is better: a best period of 0.5
  // against a gun's 1.0 fills half.
  return {Part(static_cast<float>(gun.Damage), damage), Part(static_cast<float>(gun.BulletCount), bullets),
          gun.FirePeriod > 0 ? Part(period, gun.FirePeriod) : 1.0f};
}

void GunStatBars::Show(const GunItem& gun) const {
  const CommonGun* guns = CommonGun::Require(kSelf);
  if (!guns) return;
  const std::array<float, 3> parts = Fractions(gun, guns->Guns);
  for (size_t i = 0; i < bars.size(); ++i)
    if (Image* bar = bars[i].get()) bar->SetFillAmount(parts[i]);
}
