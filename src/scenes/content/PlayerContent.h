#pragma once

#include <string>
#include <vector>

// The authored gun and outfit catalogues as read from guns.json and outfits.json: plain records that
// name object templates, sounds and sprites by their registered names. Each record keeps the field path
// it was read from, so the checks against the template registry can name the place of a fault.
struct PlayerContent {
  static constexpr const char* GunsFile = "guns.json";
  static constexpr const char* OutfitsFile = "outfits.json";

  struct Gun {
    std::string Name;
    std::string prfGun;
    std::string prfAmmo;
    int Damage = 1;
    int BulletCount = 1;
    float FirePeriod = 0.5f;
    std::string SoundEffectId;
    std::string Icon;  // empty: none (enemy guns)
    float DistortionAngle = 4;
    int MagazineAmmoCount = 10;
    float PeriodOfFireTime = 0.06f;
    bool isDefault = false;
    std::string path;
  };

  struct Outfit {
    std::string Prefab;
    bool isDefault = false;
    std::string path;
  };

  std::string prfLaser;
  std::string prfShell;
  std::vector<Gun> Guns;        // the player's guns; gun id = index
  std::vector<Gun> EnemyGuns;   // the gunmen's guns
  std::vector<Outfit> Outfits;  // outfit id = index
  // Gold for one random item of each market page, in page order; page i holds items 9i .. 9i + 8.
  std::vector<int> GunPagePrices;
  std::vector<int> OutfitPagePrices;

  static constexpr int kItemsPerPage = 9;
};
