#pragma once

#include "player/GunItem.h"

// Plain gun data with the given stats, carried by default: no look, no bullet template, no world.
inline GunItem TestGun(const char* name, int damage, int bulletCount, float firePeriod, float distortion = 0,
                       float periodOfFireTime = 0.06f) {
  GunItem gun;
  gun.Name = name;
  gun.Damage = damage;
  gun.BulletCount = bulletCount;
  gun.FirePeriod = firePeriod;
  gun.DistortionAngle = distortion;
  gun.PeriodOfFireTime = periodOfFireTime;
  gun.isDefault = true;
  return gun;
}
