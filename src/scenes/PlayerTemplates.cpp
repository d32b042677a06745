/*
 * Assembles the player's template and its animator, and turns the rows of PlayerContent into the
 * gun and outfit items that the manager components hold. RegisterPlayerTemplates has to run before
 * the Make and Add functions, because they look templates up by name in the same registry.
 * BuildPlayer creates the object tree and fills the component fields that point into it. The clips
 * reach that tree by path, so object names here are part of the animation.
 */
#include "scenes/PlayerTemplates.h"
#include "scenes/SpriteParts.h"

#include <utility>

#include "enemies/BodyArmor.h"
#include "enemies/HelmetArmor.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Color.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "player/CommonGun.h"
#include "player/CommonPlayerOutfits.h"
#include "player/GunItem.h"
#include "player/OutfitItem.h"
#include "player/PlayerAnimatorControl.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "player/PlayerMotionControl.h"
#include "player/PlayerOutfitController.h"
#include "player/PlayerWeaponControl.h"
#include "scenes/BulletTemplates.h"
#include "scenes/GunTemplates.h"
#include "scenes/OutfitTemplates.h"
#include "scenes/TemplateRegistry.h"
#include "scenes/content/PlayerContent.h"

namespace {

// The figure, world units from the root: the feet 0.29 below it, the hips 0.26 above, the shoulder at
// 0.89 (the outfits draw the torso and the head; see OutfitTemplates).
constexpr float kFeetY = -0.29f;
// The lower edge of the outfits' torso, 0.62 - 0.72 / 2. Moving it alone opens a gap or an overlap
// at the waist.
constexpr float kHipY = 0.26f;
// 0.55; the legs stretch when the hips or the feet move.
constexpr float kLegLength = kHipY - kFeetY;
constexpr Vector2 kShoulder{0.04f, 0.89f};
constexpr float kArmLength = 0.32f;
// This and kHeadY repeat the values in OutfitTemplates.cpp and have to stay equal to them, or the
// armour's starting places miss the torso and head.
constexpr float kBodyY = 0.62f;
constexpr float kHeadY = 1.17f;

// The contact area: from the feet to the top of the head.
constexpr Vector2 kContactSize{0.46f, 1.68f};
constexpr float kPlayerMass = 1;
constexpr float kArmorMass = 0.2f;
// One hit knocks a piece off.
constexpr int kArmorPoints = PlayerOutfitController::kHitDamage;

// Legs, shoes, arm and hand belong to the figure, not to an outfit, so these colours are set apart
// from the outfit table.
constexpr Color kTrousers{0.19f, 0.2f, 0.26f};
constexpr Color kShoes{0.1f, 0.09f, 0.09f};
constexpr Color kSleeve{0.28f, 0.3f, 0.36f};
constexpr Color kSkin{0.93f, 0.76f, 0.62f};
constexpr Color kHelmet{0.3f, 0.36f, 0.3f};
constexpr Color kVest{0.26f, 0.3f, 0.24f};

using sprite_parts::AddSprite;

GameObject* Child(GameObject& parent, const char* name, Vector3 at) {
  GameObject* child = parent.CreateChild(name);
  child->transform().localPosition = at;
  return child;
}

// Makes what both armour pieces share: the armour component with its points, and a kinematic body,
// which gravity and forces don't move while the piece is worn. Sprites and collider are left to
// the caller because they differ. Armor has to be constructible from the points.
template <typename Armor>
GameObject* AddArmorPiece(GameObject& parent, const char* name, Vector3 at) {
  GameObject* piece = Child(parent, name, at);
  piece->AddComponent<Armor>(kArmorPoints);
  auto* body = piece->AddComponent<Rigidbody2D>();
  body->bodyType = RigidbodyType2D::Kinematic;
  body->mass = kArmorMass;
  return piece;
}

// Builds the whole figure. The pointers to the weapon and outfit components are kept because their
// fields are filled further down, once the objects they refer to exist.
std::unique_ptr<GameObject> BuildPlayer() {
  auto root = std::make_unique<GameObject>(PlayerTemplateNames::kPlayer);
  root->tag = "Player";
  // The main component first: it finds its siblings when created, after all of them exist.
  root->AddComponent<PlayerMain>();
  root->AddComponent<PlayerMotionControl>();
  auto* weapon = root->AddComponent<PlayerWeaponControl>();
  root->AddComponent<PlayerAnimatorControl>();
  auto* outfit = root->AddComponent<PlayerOutfitController>();
  auto* body = root->AddComponent<Rigidbody2D>();
  body->bodyType = RigidbodyType2D::Kinematic;
  body->mass = kPlayerMass;
  body->gravityScale = 0;
  auto* contact = root->AddComponent<BoxCollider2D>(kContactSize);
  // Lifts the box's centre to 0.55, so it spans -0.29 at the feet to 1.39 at the top of a standard
  // head.
  contact->offset = {0, kFeetY + kContactSize.y / 2};
  // A trigger reports contacts without pushing anything away.
  contact->isTrigger = true;

  // Everything drawn hangs under this object, and the Idle, Walk and Hit clips move or scale it by
  // this name. The contact box is on the root, so it stays still while the figure bobs; the
  // armour's colliders move along.
  GameObject* visual = Child(*root, "Visual", {0, 0, 0});
  // The side's sign gives the place and the name. Both legs lie behind the torso at 0.01, leg_L
  // farthest. The Walk clip refers to both names.
  for (float side : {-1.0f, 1.0f}) {
    GameObject* leg =
        Child(*visual, side < 0 ? "leg_L" : "leg_R", {0.1f * side, kHipY, side < 0 ? 0.03f : 0.025f});
    // The pivot is at the top centre, so rotating the leg swings it from the hip.
    AddSprite(*leg, "rounded", kTrousers, {0.16f, kLegLength}, {0.5f, 1});
    // A child of the leg, so it swings along; the shift of 0.04 points the toe forward.
    GameObject* shoe = Child(*leg, "shoe", {0.04f, -kLegLength + 0.03f, -0.001f});
    AddSprite(*shoe, "rounded", kShoes, {0.24f, 0.08f});
  }
  // Has to stay at zero: the outfits measure the torso and head from the player's origin.
  outfit->OutfitsParent = Child(*visual, "Outfit", {0, 0, 0});

  // Placed on the outfit's head and body when dressed; these are their places on the standard figure.
  GameObject* helmet = AddArmorPiece<HelmetArmor>(*visual, "Helmet", {0, kHeadY, -0.01f});
  // Sits on the top of the head, clear of the eye.
  AddSprite(*helmet, "rounded", kHelmet, {0.5f, 0.28f}, {0.5f, -0.1f});
  AddSprite(*Child(*helmet, "rim", {0.08f, 0.05f, -0.001f}), "rounded", Color{0.22f, 0.27f, 0.22f},
            {0.42f, 0.06f});
  // The sprite's pivot of -0.1 puts the shell about 0.03 to 0.31 above the piece's origin. The
  // offset of 0.17 gives the collider the same span, so change them together.
  auto* helmetShape = helmet->AddComponent<BoxCollider2D>(Vector2{0.5f, 0.28f});
  helmetShape->offset = {0, 0.17f};
  helmetShape->isTrigger = true;
  outfit->objHelmet = helmet;
  GameObject* vest = AddArmorPiece<BodyArmor>(*visual, "BodyArmor", {0, kBodyY, -0.008f});
  // As wide as the broadest torso, Outfit_Astronaut's 0.56, so no outfit shows at the sides.
  AddSprite(*vest, "rounded", kVest, {0.56f, 0.5f}, {0.5f, 0.42f});
  AddSprite(*Child(*vest, "plate", {0.06f, 0.04f, -0.001f}), "rounded", Color{0.34f, 0.4f, 0.32f},
            {0.3f, 0.26f});
  vest->AddComponent<BoxCollider2D>(Vector2{0.56f, 0.5f})->isTrigger = true;
  outfit->objBodyArmor = vest;

  // The arm: rests level, pointing forward; the gun goes at its origin with its grip at the hand.
  GameObject* pivot = Child(*visual, "WeaponParents", {kShoulder.x, kShoulder.y, -0.03f});
  // The pivot is near the arm's rear end, so turning WeaponParents swings the arm from the
  // shoulder. It reaches about 0.31 forward, and the hand at 0.30 covers its end.
  AddSprite(*Child(*pivot, "arm", {0, 0, 0.001f}), "rounded", kSleeve, {kArmLength, 0.12f}, {0.04f, 0.5f});
  // Nearer than the arm, so a gun at the pivot's own depth lies between the two and the hand
  // appears to hold it.
  AddSprite(*Child(*pivot, "hand", {kArmLength - 0.02f, -0.01f, -0.006f}), "circle", kSkin, {0.11f, 0.11f});
  weapon->WeaponParents = pivot;

  root->AddComponent<Animator>(PlayerAnimatorController());
  return root;
}

}  // namespace

// Built once, on the first call, and then shared by every player; it is const because a change
// would reach all of them.
std::shared_ptr<const AnimatorController> PlayerAnimatorController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    // Breathing: the figure rises a hair and settles.
    auto idle = std::make_shared<AnimationClip>("Idle", 1.6f, true);
    // The last key equals the first, so the loop has no jump.
    idle->AddPositionKey("Visual", 0, {0, 0}).AddPositionKey("Visual", 0.8f, {0, 0.012f});
    idle->AddPositionKey("Visual", 1.6f, {0, 0});

    // One walk cycle: each leg swings forward and back, the figure bobs twice; a footstep at its end.
    constexpr float kCycle = 0.5f;
    auto walk = std::make_shared<AnimationClip>("Walk", kCycle, true);
    // The factor mirrors the swing: at 0.125 s leg_L is at 28 degrees and leg_R at -28, and at
    // 0.375 s they have changed places.
    const std::pair<const char*, float> legs[] = {{"Visual/leg_L", 1.0f}, {"Visual/leg_R", -1.0f}};
    for (const auto& [leg, s] : legs) {
      walk->AddRotationKey(leg, 0, 0)
          .AddRotationKey(leg, kCycle * 0.25f, 28 * s)
          .AddRotationKey(leg, kCycle * 0.5f, 0)
          .AddRotationKey(leg, kCycle * 0.75f, -28 * s)
          .AddRotationKey(leg, kCycle, 0);
    }
    // The peaks at 0.125 and 0.375 s fall where the legs are widest apart.
    walk->AddPositionKey("Visual", 0, {0, 0})
        .AddPositionKey("Visual", kCycle * 0.25f, {0, 0.04f})
        .AddPositionKey("Visual", kCycle * 0.5f, {0, 0})
        .AddPositionKey("Visual", kCycle * 0.75f, {0, 0.04f})
        .AddPositionKey("Visual", kCycle, {0, 0});
    walk->AddEvent(kCycle, "OnAnimFinished_Walk");

    // A flinch: squashed and back.
    constexpr float kHit = 0.3f;
    auto hit = std::make_shared<AnimationClip>("Hit", kHit, false);
    // The scale works from Visual's origin, 0.29 above the feet, so at 0.9 the feet rise by about
    // 0.03 for a moment.
    hit->AddScaleKey("Visual", 0, {1, 1}).AddScaleKey("Visual", 0.08f, {1.08f, 0.9f});
    hit->AddScaleKey("Visual", kHit, {1, 1});
    hit->AddEvent(kHit, "OnAnimFinished_Hit");

    auto c = std::make_shared<AnimatorController>("Player");
    // Walk holds its value until it is set again, while the Hit trigger is used up by the
    // transition it starts.
    c->AddBool("Walk").AddTrigger("Hit");
    c->AddState("Idle", idle).AddState("Walk", walk).AddState("Hit", hit);
    c->AddTransition("Idle", "Walk").When("Walk", true);
    c->AddTransition("Walk", "Idle").When("Walk", false);
    // Interrupts Idle and Walk alike, without waiting for their clips to end.
    c->AddAnyStateTransition("Hit").When("Hit");
    // Leaves after the full clip, 0.3 s. If Walk is still true, the transition from Idle then
    // leads back to walking.
    c->AddTransition("Hit", "Idle").ExitTime(1);
    return c;
  }();
  return controller;
}

void RegisterPlayerTemplates(TemplateRegistry& registry) {
  RegisterGunTemplates(registry);
  RegisterBulletTemplates(registry);
  RegisterOutfitTemplates(registry);
  registry.Register(PlayerTemplateNames::kPlayer, [] { return BuildPlayer(); });
}

// Gives one item per content row in the same order, so an index means the same gun in both. The
// flag picks the enemies' list instead of the player's; an empty list gives no items.
std::vector<GunItem> MakeGunItems(const PlayerContent& content, const TemplateRegistry& registry,
                                  bool enemyGuns) {
  std::vector<GunItem> items;
  for (const PlayerContent::Gun& gun : enemyGuns ? content.EnemyGuns : content.Guns) {
    GunItem item;
    item.Name = gun.Name;
    item.prfGun = registry.Find(gun.prfGun);
    item.prfAmmo = registry.Find(gun.prfAmmo);
    item.Damage = gun.Damage;
    item.BulletCount = gun.BulletCount;
    item.FirePeriod = gun.FirePeriod;
    item.SoundEffectId = FindGunSound(gun.SoundEffectId);
    // A gun without an icon name gets a null icon, so users of the item have to allow for that.
    item.Icon = gun.Icon.empty() ? nullptr : SpriteLibrary::Get(gun.Icon);
    item.DistortionAngle = gun.DistortionAngle;
    item.MagazineAmmoCount = gun.MagazineAmmoCount;
    item.PeriodOfFireTime = gun.PeriodOfFireTime;
    item.isDefault = gun.isDefault;
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<OutfitItem> MakeOutfitItems(const PlayerContent& content, const TemplateRegistry& registry) {
  std::vector<OutfitItem> items;
  for (const PlayerContent::Outfit& outfit : content.Outfits) {
    OutfitItem item;
    item.Prefab = registry.Find(outfit.Prefab);
    item.isDefault = outfit.isDefault;
    items.push_back(item);
  }
  return items;
}

// The player's guns go first and the enemies' second. Both lists have the same type, as do the
// laser and shell lookups, so swapped arguments would still compile.
CommonGun* AddCommonGun(GameObject& managers, const PlayerContent& content,
                        const TemplateRegistry& registry) {
  return managers.AddComponent<CommonGun>(MakeGunItems(content, registry, false),
                                          MakeGunItems(content, registry, true),
                                          registry.Find(content.prfLaser), registry.Find(content.prfShell));
}

CommonPlayerOutfits* AddCommonPlayerOutfits(GameObject& managers, const PlayerContent& content,
                                            const TemplateRegistry& registry) {
  return managers.AddComponent<CommonPlayerOutfits>(MakeOutfitItems(content, registry));
}

// Needs the player's template in the registry, which RegisterPlayerTemplates puts there.
PlayerCreator* AddPlayerCreator(GameObject& managers, const TemplateRegistry& registry) {
  return managers.AddComponent<PlayerCreator>(registry.Find(PlayerTemplateNames::kPlayer));
}
