#pragma once

#include <array>

class CommonMeleeItems;
class TemplateRegistry;

// The enemy templates the content names, the melee weapons, and their numbers.
//
// Every enemy is one tree: the root carries its BaseEnemy-derived component and the Animator; its first
// child "Visual" holds the drawn parts ("leg_L", "leg_R", "body", "head", "arm" with the "hand"), armour
// pieces sit on "body" and "head"; "HeadZone" and "BodyZone" are the hit zones (triggers on the "Enemy"
// layer, each with its relay; the body zone is also the contact area tagged "Enemy" that the player
// touches); "LowestPoint" marks the feet.
//
//   EnemyWalker          a walking melee enemy, no armour
//   EnemyWalkerHelmet    the same with a helmet
//   EnemyWalkerArmored   the same with a helmet and body armour
//   BossA .. BossF       the bosses of a gang's six levels (a Boss with its Name, isBoss, large Health)
//   MeleeBat, MeleeKnife the hand weapons
void RegisterEnemyTemplates(TemplateRegistry& registry);

// Fills the weapon list of the scene's CommonMeleeItems with the weapons registered above.
void AuthorMeleeItems(CommonMeleeItems& items, const TemplateRegistry& registry);

struct EnemyTemplateNames {
  static constexpr const char* kWalker = "EnemyWalker";
  static constexpr const char* kWalkerHelmet = "EnemyWalkerHelmet";
  static constexpr const char* kWalkerArmored = "EnemyWalkerArmored";
  static constexpr std::array<const char*, 6> kBosses{"BossA", "BossB", "BossC", "BossD", "BossE", "BossF"};
  static constexpr std::array<const char*, 2> kMeleeItems{"MeleeBat", "MeleeKnife"};
};
