#pragma once

#include <memory>
#include <vector>

class AnimatorController;
class CommonGun;
class CommonPlayerOutfits;
class GameObject;
class GunItem;
class OutfitItem;
class PlayerCreator;
class TemplateRegistry;
struct PlayerContent;

// The player side of the game scene: every template it copies and the managers that hold its catalogues.
//
// "Player" is the player character. Its root (0.29 above its feet, which is where it is created and
// where it should stand on every floor) carries PlayerMain, PlayerMotionControl, PlayerWeaponControl,
// PlayerAnimatorControl, PlayerOutfitController, a kinematic body with a trigger contact area and the
// Animator. Under "Visual": the legs ("leg_L", "leg_R"), "Outfit" (where the outfit copy goes), the
// armour pieces "Helmet" and "BodyArmor" (100 points each, kinematic until knocked off) and the weapon
// pivot "WeaponParents" at the shoulder with the arm and the hand; the gun goes at the pivot's origin.
// Animations: "Idle", "Walk" (bool "Walk"; each cycle ends with the event "OnAnimFinished_Walk") and
// "Hit" (trigger "Hit"; ends with "OnAnimFinished_Hit").
//
// RegisterPlayerTemplates also registers the guns and the laser sight (GunTemplates), the bullets and
// the shell (BulletTemplates) and the outfits (OutfitTemplates).
void RegisterPlayerTemplates(TemplateRegistry& registry);

struct PlayerTemplateNames {
  static constexpr const char* kPlayer = "Player";
};

// The player's animation controller, shared by every player.
std::shared_ptr<const AnimatorController> PlayerAnimatorController();

// Catalogue records from checked content (PlayerContentLoader), their names resolved in the registry.
std::vector<GunItem> MakeGunItems(const PlayerContent& content, const TemplateRegistry& registry,
                                  bool enemyGuns);
std::vector<OutfitItem> MakeOutfitItems(const PlayerContent& content, const TemplateRegistry& registry);

// The managers of the player side, added to a manager object of the game scene (any order; all of them
// before the scene's first frame). The registry must outlive the scene. AmmoCreator needs nothing and is
// added plainly.
CommonGun* AddCommonGun(GameObject& managers, const PlayerContent& content, const TemplateRegistry& registry);
CommonPlayerOutfits* AddCommonPlayerOutfits(GameObject& managers, const PlayerContent& content,
                                            const TemplateRegistry& registry);
PlayerCreator* AddPlayerCreator(GameObject& managers, const TemplateRegistry& registry);
