#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioClip;
class TemplateRegistry;

// The gun templates, their market icons, the laser sight and the gun sounds.
//
// A gun template's root carries a Gun; its barrel lies along local +x with the muzzle point
// "AmmoInstPos" at the barrel's end and the muzzle flash "GunShot" there. Player guns ("Gun_<Name>") sit
// at the player's shoulder pivot with their grip at x 0.3, where the arm's hand is; enemy guns
// ("EnemyGun_<Name>") have their grip at their origin, the holder's hand. Every gun template has a
// sprite of the same name in the SpriteLibrary, its silhouette, which the market shows as its icon.
//
// "Laser" is the sight: an object whose child "Line" draws, in its own space, from (0, 0) to the full
// length (4, 0).
void RegisterGunTemplates(TemplateRegistry& registry);

struct GunTemplateNames {
  static constexpr const char* kLaser = "Laser";
  // Every gun template registered, player guns first.
  static std::vector<std::string> Guns();
};

// The gun sounds content can name (synthesised once per process); null for an unknown name.
std::shared_ptr<const AudioClip> FindGunSound(std::string_view name);
std::vector<std::string> GunSoundNames();
