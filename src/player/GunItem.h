#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "player/GunUpgrade.h"

class AudioClip;
class Sprite;
class Template;

// The catalogue record of one gun, the player's or a gunman's: its look, its firing stats and, for the
// player's guns, ownership and upgrade level. Ownership and level live only in the preferences store,
// under keys built from Name ("GUN_" + Name + "IS_UNLOCKED", Name + "_GUN_LEVEL"), so two guns of the
// same name share them. The stats in memory follow the stored level through Initialize and Refresh.
class GunItem {
 public:
  enum class eSetId : int32_t { SET_1 = 0 };

  // Highest upgrade level; levels run 0..MAX_LEVEL.
  static constexpr int32_t MAX_LEVEL = 3;
  // Volume of the gun's sound, played for every bullet.
  static constexpr float kSoundVolume = 0.2f;

  std::string Name;
  const Template* prfGun = nullptr;   // carries a Gun
  const Template* prfAmmo = nullptr;  // the bullet this gun fires
  int32_t Damage = 1;                 // per bullet
  int32_t BulletCount = 1;            // per shot
  float FirePeriod = 0.5f;            // reload time after a shot, seconds
  int32_t StartDamage = 0;            // the authored values, captured by Initialize
  int32_t StartBulletCount = 0;
  float StartFirePeriod = 0;
  std::shared_ptr<const AudioClip> SoundEffectId;
  Sprite* Icon = nullptr;          // the market's picture; owned by SpriteLibrary
  float DistortionAngle = 4;       // degrees: largest random turn of a bullet's direction
  int32_t MagazineAmmoCount = 10;  // carried in the record; no play rule reads it
  float PeriodOfFireTime = 0.06f;  // seconds between the bullets of one shot
  bool isDefault = false;          // owned from the start
  eSetId SetId = eSetId::SET_1;
  // GunUpgrades[L]: what the step from level L to L + 1 brings (filled by Initialize).
  std::array<GunUpgrade, 3> GunUpgrades{GunUpgrade::INCREASE_RELOAD_10_PERCENT, GunUpgrade::EXTRA_ONE_DAMAGE,
                                        GunUpgrade::EXTRA_ONE_BULLET};

  // Owned: isDefault, or the stored ownership key holds exactly 1.
  bool isUnlocked() const;
  void Unlock() const;
  // The stored level, 0 when absent. A stored value outside 0..MAX_LEVEL is bad data and reads as the
  // nearest end of the range.
  int GetLevel() const;
  // One level up (nothing at MAX_LEVEL), then Refresh.
  void IncreaseLevel();
  // Fills GunUpgrades from SetId, captures the authored stats, then Refresh.
  void Initialize();
  // The firing stats a level gives: from the start values, L >= 1 reload x 0.9, L >= 2 damage + 1,
  // L >= 3 one more bullet. Never compounds.
  struct Stats {
    int32_t Damage;
    int32_t BulletCount;
    float FirePeriod;
  };
  Stats StatsAtLevel(int level) const;
  // The stats of the stored level (StatsAtLevel). Level 0 changes nothing.
  void Refresh();
};
