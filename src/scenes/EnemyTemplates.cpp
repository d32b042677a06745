#include "scenes/EnemyTemplates.h"
#include "scenes/SpriteParts.h"

#include <memory>
#include <string>
#include <vector>

#include "enemies/BaseEnemy.h"
#include "enemies/BodyArmor.h"
#include "enemies/Boss.h"
#include "enemies/ColliderEventHandler.h"
#include "enemies/CommonMeleeItems.h"
#include "enemies/EnemyBossMissile.h"
#include "enemies/EnemyCustomizer.h"
#include "enemies/EnemyJumperMelee.h"
#include "enemies/EnemyMelee.h"
#include "enemies/EnemyMissile.h"
#include "enemies/HelmetArmor.h"
#include "platform/anim/Animator.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/BossRoster.h"
#include "scenes/EffectTemplates.h"
#include "scenes/EnemyAnimations.h"
#include "scenes/EnemyLook.h"
#include "scenes/TemplateRegistry.h"

namespace {
using Names = EnemyTemplateNames;

// Measures of a standard enemy, world units, from the root (at the hip) with the feet at -0.8.
// A boss is the same figure scaled by its size factor.
constexpr float kFeetY = -0.8f;
constexpr float kHipY = -0.25f;
constexpr float kLegLength = 0.55f;
constexpr float kBodyWidth = 0.5f;
constexpr float kBodyHeight = 0.72f;
constexpr float kHeadY = 0.66f;
constexpr float kHeadRadius = 0.22f;
constexpr float kShoulderY = 0.38f;
constexpr float kArmLength = 0.48f;
// A gun arm is held level, pointing the way the enemy faces (its sprite hangs along local -y).
constexpr float kGunArmRotation = 90;
constexpr float kBossSize = 1.3f;

// Armour points of the normal enemies' pieces.
constexpr int kHelmetPoints = 2;
constexpr int kBodyArmorPoints = 3;

// The enemy guns of the catalogue (CommonGun::EnemyGuns, content/guns.json), by index.
constexpr int kPistol = 0;
constexpr int kSmg = 1;
constexpr int kShotgun = 2;
constexpr int kBossGun = 3;

struct EnemyKind {
  float size = 1;  // scale of every measure
  float health = 2;
  int helmetPoints = 0;     // 0: no helmet
  int bodyArmorPoints = 0;  // 0: no body armour
  bool gunArm = false;      // holds a gun level instead of swinging a hand weapon
  Look look;
};

using sprite_parts::AddSprite;

GameObject* Child(GameObject& parent, const char* name, Vector2 at, float depth = 0) {
  GameObject* child = parent.CreateChild(name);
  child->transform().localPosition = {at.x, at.y, depth};
  return child;
}

// A worn armour piece: kinematic while worn, with a solid shape so that it spins once thrown off.
template <typename Armor>
Armor* AddArmorPiece(GameObject& part, const char* name, int points, Vector2 at, Vector2 size,
                     const char* sprite, Color color) {
  GameObject* piece = Child(part, name, at, -0.01f);
  auto* armor = piece->AddComponent<Armor>(points);
  auto* body = piece->AddComponent<Rigidbody2D>();
  body->bodyType = RigidbodyType2D::Kinematic;
  body->mass = 0.2f;
  piece->AddComponent<BoxCollider2D>(size);
  AddSprite(*piece, sprite, color, size);
  return armor;
}

// The face looks the way the enemy faces (+x before mirroring), so its side reads at a glance: the
// face's rows, the gear's, the beard and the dark glasses, in head radii.
void AddFace(GameObject& head, float k, const Look& look, const LookContent::Faces& faces) {
  const float r = kHeadRadius * k;
  const LookContent::Gear* gear = faces.Find(look.gear);
  const Color hair = gear != nullptr && gear->hair ? *gear->hair : look.gearColor;
  auto add = [&](const LookContent::Parts& parts) {
    for (const LookContent::Part& part : parts)
      sprite_parts::AddLookPart(head, part.part, part, part.color.Resolve(look.gearColor, hair), part.depth,
                                r);
  };
  add(faces.Face);
  if (gear != nullptr) add(gear->parts);
  if (look.beard) add(faces.Beard);
  if (look.shades && !(gear != nullptr && gear->glasses)) add(faces.Glasses);
}

// Builds the figure, its zones, feet and armour around `enemy`, the root's BaseEnemy-derived component,
// and returns the hand: the melee weapon's or the gun's holder.
GameObject* BuildFigure(GameObject& root, BaseEnemy& enemy, const EnemyKind& kind, bool customized,
                        const LookContent::Faces& faces) {
  const float k = kind.size;
  const int enemyLayer = Layers::NameToLayer("Enemy");
  enemy.Health = kind.health;

  GameObject* visual = Child(root, "Visual", {0, 0});
  GameObject* legL = Child(*visual, "leg_L", {-0.11f * k, kHipY * k}, 0.01f);
  AddSprite(*legL, "rounded", kind.look.legs, {0.17f * k, kLegLength * k}, {0.5f, 1});
  GameObject* legR = Child(*visual, "leg_R", {0.11f * k, kHipY * k}, 0.01f);
  AddSprite(*legR, "rounded", kind.look.legs, {0.17f * k, kLegLength * k}, {0.5f, 1});
  GameObject* body = Child(*visual, "body", {0, (kHipY + kBodyHeight / 2) * k});
  SpriteRenderer* bodySprite = AddSprite(*body, "rounded", kind.look.body, {kBodyWidth * k, kBodyHeight * k});
  GameObject* head = Child(*visual, "head", {0, kHeadY * k});
  SpriteRenderer* headSprite =
      AddSprite(*head, "circle", kind.look.head, {2 * kHeadRadius * k, 2 * kHeadRadius * k});
  AddFace(*head, k, kind.look, faces);

  // The near arm swings with the walk ("arm", animated) unless it holds a gun level ("gun_arm"); a gunman
  // swings its far arm instead.
  GameObject* hand = nullptr;
  if (kind.gunArm) {
    GameObject* farArm = Child(*visual, "arm", {-0.08f * k, kShoulderY * k}, 0.015f);
    AddSprite(*farArm, "rounded", Color::Lerp(kind.look.arm, Color::black(), 0.2f),
              {0.12f * k, kArmLength * 0.9f * k}, {0.5f, 1});
    GameObject* gunArm = Child(*visual, "gun_arm", {0.06f * k, kShoulderY * k}, -0.02f);
    gunArm->transform().localRotation = kGunArmRotation;
    AddSprite(*gunArm, "rounded", kind.look.arm, {0.13f * k, kArmLength * k}, {0.5f, 1});
    hand = Child(*gunArm, "hand", {0, -kArmLength * k}, -0.005f);
    hand->transform().localRotation = -kGunArmRotation;  // the gun's +x along the facing
  } else {
    GameObject* arm = Child(*visual, "arm", {0.06f * k, kShoulderY * k}, -0.02f);
    AddSprite(*arm, "rounded", kind.look.arm, {0.13f * k, kArmLength * k}, {0.5f, 1});
    hand = Child(*arm, "hand", {0, -kArmLength * k});
  }
  GameObject* fist = Child(*hand, "fist", {0, 0}, 0.001f);
  AddSprite(*fist, "circle", kind.look.head, {0.12f * k, 0.12f * k});

  // Hit zones: the head above the shoulders, the body from the feet up to them.
  GameObject* headZone = Child(root, "HeadZone", {0, kHeadY * k});
  headZone->layer = enemyLayer;
  auto* headShape = headZone->AddComponent<CircleCollider2D>((kHeadRadius + 0.03f) * k);
  headShape->isTrigger = true;
  headZone->AddComponent<ColliderEventHandler>(HitData::eType::HEAD, &root);
  const float bodyTop = kHeadY - kHeadRadius - 0.03f;
  GameObject* bodyZone = Child(root, "BodyZone", {0, (kFeetY + bodyTop) / 2 * k});
  bodyZone->layer = enemyLayer;
  bodyZone->tag = "Enemy";
  auto* bodyShape =
      bodyZone->AddComponent<BoxCollider2D>(Vector2{(kBodyWidth + 0.04f) * k, (bodyTop - kFeetY) * k});
  bodyShape->isTrigger = true;
  bodyZone->AddComponent<ColliderEventHandler>(HitData::eType::BODY, &root);

  enemy.LowestPoint = Child(root, "LowestPoint", {0, kFeetY * k});

  // Slot 0 is always the body armour's and slot 1 the helmet's, empty or not.
  enemy.Armors.assign(2, nullptr);
  if (kind.bodyArmorPoints > 0)
    enemy.Armors[0] =
        AddArmorPiece<BodyArmor>(*body, "Armor_Body", kind.bodyArmorPoints, {0, 0.04f * k},
                                 {(kBodyWidth + 0.06f) * k, 0.5f * k}, "rounded", Color{0.25f, 0.3f, 0.22f});
  if (kind.helmetPoints > 0)
    enemy.Armors[1] = AddArmorPiece<HelmetArmor>(*head, "Armor_Helmet", kind.helmetPoints, {0, 0.1f * k},
                                                 {0.52f * k, 0.3f * k}, "rounded", Color{0.35f, 0.37f, 0.4f});

  root.AddComponent<Animator>(EnemyAnimations::Controller());
  if (customized) {
    auto* customizer = root.AddComponent<EnemyCustomizer>();
    customizer->Body = bodySprite;
    customizer->Head = headSprite;
    enemy.isCustimizationEnabled = true;
  }
  return hand;
}

template <typename Melee>
std::unique_ptr<GameObject> BuildMelee(const char* name, const EnemyKind& kind,
                                       const LookContent::Faces& faces) {
  auto root = std::make_unique<GameObject>(name);
  auto* enemy = root->AddComponent<Melee>();
  enemy->WeaponsParent = BuildFigure(*root, *enemy, kind, true, faces);
  return root;
}

EnemyKind Armoured(EnemyKind kind, int helmetPoints, int bodyArmorPoints) {
  kind.helmetPoints = helmetPoints;
  kind.bodyArmorPoints = bodyArmorPoints;
  return kind;
}

// The leaping enemies' red headband.
constexpr const char* kJumperGear = "Headband";

EnemyKind JumperSpec() {
  EnemyKind kind;
  kind.look.gear = kJumperGear;
  kind.look.gearColor = Color{0.85f, 0.12f, 0.14f};
  kind.look.legs = Color{0.28f, 0.2f, 0.16f};
  return kind;
}

struct GunmanSpec {
  const char* name;
  int gunId;
  float stopDistance;
  int helmetPoints;
  int bodyArmorPoints;
  const char* gear;
};

// Gunmen stop at different distances, so a floor of them does not line up.
constexpr GunmanSpec kGunmen[] = {
    {Names::kGunman, kPistol, 3.0f, 0, 0, "Shades"},
    {Names::kGunmanSmg, kSmg, 2.8f, kHelmetPoints, 0, "Shades"},
    {Names::kGunmanShotgun, kShotgun, 2.4f, kHelmetPoints, kBodyArmorPoints, "Cap"},
};

std::unique_ptr<GameObject> BuildGunman(const GunmanSpec& gunman, const LookContent::Faces& faces) {
  auto root = std::make_unique<GameObject>(gunman.name);
  auto* enemy = root->AddComponent<EnemyMissile>();
  enemy->GunId = gunman.gunId;
  enemy->StopDistanceToPlayer = gunman.stopDistance;
  EnemyKind kind = Armoured({}, gunman.helmetPoints, gunman.bodyArmorPoints);
  kind.gunArm = true;
  kind.look.gear = gunman.gear;
  kind.look.gearColor = Color{0.18f, 0.2f, 0.3f};
  kind.look.legs = Color{0.14f, 0.15f, 0.2f};
  enemy->WeaponParents = BuildFigure(*root, *enemy, kind, true, faces);
  return root;
}

// A boss is a large gunman with the boss gun, built from its roster entry: name, health, armour, jacket,
// skin, and what it wears on its head.
std::unique_ptr<GameObject> BuildBoss(const std::string& templateName, const BossRoster::Entry& boss,
                                      const LookContent::Faces& faces) {
  auto root = std::make_unique<GameObject>(templateName);
  auto* enemy = root->AddComponent<EnemyBossMissile>();
  enemy->isBoss = true;
  enemy->GunId = kBossGun;
  root->AddComponent<Boss>(boss.name);
  EnemyKind kind;
  kind.size = kBossSize;
  kind.health = boss.health;
  kind.helmetPoints = boss.helmetPoints;
  kind.bodyArmorPoints = boss.bodyArmorPoints;
  kind.gunArm = true;
  kind.look.body = boss.jacket;
  kind.look.head = boss.skin;
  kind.look.legs = Color::Lerp(boss.jacket, Color{0.08f, 0.08f, 0.1f}, 0.75f);
  kind.look.arm = Color::Lerp(boss.jacket, Color::black(), 0.25f);
  kind.look.gear = boss.gear;
  kind.look.gearColor = boss.gearColor;
  kind.look.shades = boss.shades;
  kind.look.beard = boss.beard;
  enemy->WeaponParents = BuildFigure(*root, *enemy, kind, false, faces);
  return root;
}

std::unique_ptr<GameObject> BuildWeapon(const char* name, Vector2 size, Color color, Color grip) {
  auto root = std::make_unique<GameObject>(name);
  // Hangs from the hand, along the arm.
  AddSprite(*root, "rounded", color, size, {0.5f, 0.8f});
  GameObject* handle = Child(*root, "grip", {0, 0}, -0.001f);
  AddSprite(*handle, "rounded", grip, {size.x * 1.15f, 0.12f});
  return root;
}

}  // namespace

std::vector<WornGear> GearWornByEnemies() {
  std::vector<WornGear> worn = {{Look().gear, Names::kWalker}, {kJumperGear, Names::kJumper}};
  for (const GunmanSpec& gunman : kGunmen) worn.push_back({gunman.gear, gunman.name});
  for (int gang = 0; gang < BossRoster::kGangs; ++gang)
    for (int level = 0; level < BossRoster::kPerGang; ++level)
      worn.push_back({BossRoster::At(gang, level).gear, BossRoster::TemplateName(gang, level)});
  return worn;
}

void RegisterEnemyTemplates(TemplateRegistry& registry, std::shared_ptr<const LookContent> looks) {
  // The builders keep the looks alive: templates are built (copied) for as long as the registry lives.
  auto melee = [&registry, &looks](const char* name, auto build) {
    registry.Register(name, [looks, build] { return build(looks->faces); });
  };
  melee(Names::kWalker,
        [](const LookContent::Faces& f) { return BuildMelee<EnemyMelee>(Names::kWalker, {}, f); });
  melee(Names::kWalkerHelmet, [](const LookContent::Faces& f) {
    return BuildMelee<EnemyMelee>(Names::kWalkerHelmet, Armoured({}, kHelmetPoints, 0), f);
  });
  melee(Names::kWalkerArmored, [](const LookContent::Faces& f) {
    return BuildMelee<EnemyMelee>(Names::kWalkerArmored, Armoured({}, kHelmetPoints, kBodyArmorPoints), f);
  });
  melee(Names::kJumper, [](const LookContent::Faces& f) {
    return BuildMelee<EnemyJumperMelee>(Names::kJumper, JumperSpec(), f);
  });
  melee(Names::kJumperHelmet, [](const LookContent::Faces& f) {
    return BuildMelee<EnemyJumperMelee>(Names::kJumperHelmet, Armoured(JumperSpec(), kHelmetPoints, 0), f);
  });
  for (const GunmanSpec& gunman : kGunmen)
    registry.Register(gunman.name, [&gunman, looks] { return BuildGunman(gunman, looks->faces); });
  for (int gang = 0; gang < BossRoster::kGangs; ++gang)
    for (int level = 0; level < BossRoster::kPerGang; ++level) {
      const std::string name = BossRoster::TemplateName(gang, level);
      const BossRoster::Entry& boss = BossRoster::At(gang, level);
      registry.Register(name, [name, &boss, looks] { return BuildBoss(name, boss, looks->faces); });
    }
  registry.Register(Names::kMeleeItems[0], [] {
    return BuildWeapon(Names::kMeleeItems[0], {0.1f, 0.6f}, Color{0.5f, 0.33f, 0.18f},
                       Color{0.2f, 0.15f, 0.1f});
  });
  registry.Register(Names::kMeleeItems[1], [] {
    return BuildWeapon(Names::kMeleeItems[1], {0.07f, 0.32f}, Color{0.8f, 0.82f, 0.85f},
                       Color{0.25f, 0.2f, 0.18f});
  });
  RegisterEffectTemplates(registry);
}

void AuthorMeleeItems(CommonMeleeItems& items, const TemplateRegistry& registry) {
  items.prfMeleeItems.clear();
  for (const char* name : Names::kMeleeItems)
    if (const Template* weapon = registry.Find(name)) items.prfMeleeItems.push_back(weapon);
}
