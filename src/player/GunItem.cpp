/*
 * Keeps a gun's ownership and upgrade level in the preferences store and derives its firing stats
 * from that level. Initialize has to come first, because it captures the authored stats that
 * Refresh computes from. IncreaseLevel stores the new level, and Refresh then reads it back
 * through GetLevel.
 */
#include "player/GunItem.h"

#include "gameflow/StoredKeys.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

bool GunItem::isUnlocked() const {
  return isDefault || PlayerPrefs::GetInt(StoredKeys::GunUnlocked(Name), 0) == 1;
}

void GunItem::Unlock() const {
  PlayerPrefs::SetInt(StoredKeys::GunUnlocked(Name), 1);
}

int GunItem::GetLevel() const {
  const std::string key = StoredKeys::GunLevel(Name);
  const int stored = PlayerPrefs::GetInt(key, 0);
  if (stored >= 0 && stored <= MAX_LEVEL) return stored;
  const int level = stored < 0 ? 0 : MAX_LEVEL;
  Log::Warning("GunItem: stored " + key + " " + std::to_string(stored) + " is outside 0.." +
               std::to_string(MAX_LEVEL) + "; read as " + std::to_string(level));
  return level;
}

void GunItem::IncreaseLevel() {
  const int level = GetLevel();
  if (level < MAX_LEVEL) PlayerPrefs::SetInt(StoredKeys::GunLevel(Name), level + 1);
  Refresh();
}

void GunItem::Initialize() {
  if (SetId == eSetId::SET_1)
    GunUpgrades = {GunUpgrade::INCREASE_RELOAD_10_PERCENT, GunUpgrade::EXTRA_ONE_DAMAGE,
                   GunUpgrade::EXTRA_ONE_BULLET};
  // Captured before Refresh overwrites these fields; a second call at level 1 or above would take
  // upgraded stats as the base.
  StartDamage = Damage;
  StartBulletCount = BulletCount;
  StartFirePeriod = FirePeriod;
  Refresh();
}

void GunItem::Refresh() {
  const int level = GetLevel();
  if (level <= 0) return;
  const Stats stats = StatsAtLevel(level);
  FirePeriod = stats.FirePeriod;
  Damage = stats.Damage;
  BulletCount = stats.BulletCount;
}

// Start values of 1 damage, 1 bullet and 0.5 s give 2, 1 and 0.45 s at level 2.
GunItem::Stats GunItem::StatsAtLevel(int level) const {
  return {level >= 2 ? StartDamage + 1 : StartDamage, level >= 3 ? StartBulletCount + 1 : StartBulletCount,
          level >= 1 ? StartFirePeriod * 0.9f : StartFirePeriod};
}
