#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "scenes/content/LookContent.h"

class CommonMeleeItems;
class TemplateRegistry;

// The enemy templates the content names, the melee weapons, and their numbers.
//
// Every enemy is one tree: the root carries its BaseEnemy-derived component and the Animator; its first
// child "Visual" holds the drawn parts ("leg_L", "leg_R", "body", "head" with the face, and the arms:
// "arm" with the "hand" for melee enemies; a swinging far "arm" and the level "gun_arm" with the "hand"
// for gunmen and bosses); armour pieces sit on "body" and "head"; "HeadZone" and "BodyZone" are the hit
// zones (triggers on the "Enemy" layer, each with its relay; the body zone is also the contact area
// tagged "Enemy" that the player touches); "LowestPoint" marks the feet. The face looks toward +x
// before mirroring, the way the enemy faces.
//
//   EnemyWalker          a walking melee enemy (EnemyMelee), no armour
//   EnemyWalkerHelmet    the same with a helmet
//   EnemyWalkerArmored   the same with a helmet and body armour
//   EnemyJumper          a leaping melee enemy (EnemyJumperMelee) in a red headband
//   EnemyJumperHelmet    the same with a helmet
//   EnemyGunman          a gunman (EnemyMissile) with the enemy pistol (gun 0), stops 3 units short
//   EnemyGunmanSmg       with the enemy SMG (gun 1) and a helmet, stops 2.8 units short
//   EnemyGunmanShotgun   with the enemy shotgun (gun 2), helmet and body armour, stops 2.4 units short
//   BossA .. BossF       the first gang's six bosses, one per level; BossA2 .. BossF2 the second gang's, and
//                        so on to BossF6 (EnemyBossMissile with the boss gun, gun 3; a Boss with its Name,
//                        isBoss; name, look, health and armour from BossRoster)
//   MeleeBat, MeleeKnife the hand weapons
// The faces are built from the rows of faces.json (`looks`); RegisterEnemyTemplates also registers the
// effect templates (EffectTemplates).
void RegisterEnemyTemplates(TemplateRegistry& registry, std::shared_ptr<const LookContent> looks);

// A gear (a row of faces.json's Gear) and an enemy template that wears it: every enemy's gear, so the
// content loader can refuse a faces.json that lacks one.
struct WornGear {
  std::string gear;
  std::string wearer;
};
std::vector<WornGear> GearWornByEnemies();

// Fills the weapon list of the scene's CommonMeleeItems with the weapons registered above.
void AuthorMeleeItems(CommonMeleeItems& items, const TemplateRegistry& registry);

struct EnemyTemplateNames {
  static constexpr const char* kWalker = "EnemyWalker";
  static constexpr const char* kWalkerHelmet = "EnemyWalkerHelmet";
  static constexpr const char* kWalkerArmored = "EnemyWalkerArmored";
  static constexpr const char* kJumper = "EnemyJumper";
  static constexpr const char* kJumperHelmet = "EnemyJumperHelmet";
  static constexpr const char* kGunman = "EnemyGunman";
  static constexpr const char* kGunmanSmg = "EnemyGunmanSmg";
  static constexpr const char* kGunmanShotgun = "EnemyGunmanShotgun";
  // The first gang's bosses (BossRoster::TemplateName names all 36).
  static constexpr std::array<const char*, 6> kBosses{"BossA", "BossB", "BossC", "BossD", "BossE", "BossF"};
  static constexpr std::array<const char*, 2> kMeleeItems{"MeleeBat", "MeleeKnife"};
};
