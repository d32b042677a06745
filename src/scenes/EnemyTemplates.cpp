#include "scenes/EnemyTemplates.h"
#include "scenes/SpriteParts.h"

#include <memory>
#include <string>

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

// The face looks the way the enemy faces (+x before mirroring), so its side reads at a glance.
void AddFace(GameObject& head, float k, const Look& look) {
  const float r = kHeadRadius * k;
  GameObject* eye = Child(head, "eye", {0.45f * r, 0.12f * r}, -0.004f);
  AddSprite(*eye, "circle", Color{0.1f, 0.08f, 0.08f}, {0.2f * r, 0.2f * r});
  GameObject* brow = Child(head, "brow", {0.42f * r, 0.36f * r}, -0.004f);
  brow->transform().localRotation = -12;
  AddSprite(*brow, "rounded", Color{0.15f, 0.1f, 0.08f}, {0.42f * r, 0.09f * r});
  switch (look.gear) {
    case Gear::None:
      break;
    case Gear::Headband: {
      GameObject* band = Child(head, "headband", {0, 0.42f * r}, -0.003f);
      AddSprite(*band, "rounded", look.gearColor, {2.05f * r, 0.28f * r});
      GameObject* knot = Child(head, "headband_knot", {-1.0f * r, 0.3f * r}, -0.003f);
      knot->transform().localRotation = 30;
      AddSprite(*knot, "rounded", look.gearColor, {0.55f * r, 0.18f * r}, {1, 0.5f});
      break;
    }
    case Gear::Cap: {
      GameObject* cap = Child(head, "cap", {0, 0.55f * r}, -0.003f);
      AddSprite(*cap, "rounded", look.gearColor, {1.9f * r, 0.7f * r});
      GameObject* peak = Child(head, "cap_peak", {0.95f * r, 0.4f * r}, -0.003f);
      AddSprite(*peak, "rounded", look.gearColor, {0.9f * r, 0.2f * r});
      break;
    }
    case Gear::Shades: {
      GameObject* shades = Child(head, "shades", {0.5f * r, 0.14f * r}, -0.005f);
      AddSprite(*shades, "rounded", Color{0.05f, 0.05f, 0.07f}, {0.85f * r, 0.3f * r});
      break;
    }
    case Gear::Hat: {
      GameObject* brim = Child(head, "hat_brim", {0, 0.62f * r}, -0.003f);
      AddSprite(*brim, "rounded", look.gearColor, {2.5f * r, 0.22f * r});
      GameObject* crown = Child(head, "hat_crown", {0, 0.95f * r}, -0.003f);
      AddSprite(*crown, "rounded", look.gearColor, {1.6f * r, 0.7f * r});
      GameObject* band = Child(head, "hat_band", {0, 0.72f * r}, -0.0035f);
      AddSprite(*band, "square", Color{0.85f, 0.7f, 0.25f}, {1.6f * r, 0.12f * r});
      break;
    }
    case Gear::Beanie: {
      GameObject* dome = Child(head, "beanie", {0, 0.55f * r}, -0.003f);
      AddSprite(*dome, "rounded", look.gearColor, {2.0f * r, 1.0f * r});
      GameObject* fold = Child(head, "beanie_fold", {0, 0.25f * r}, -0.0035f);
      AddSprite(*fold, "rounded", Color::Lerp(look.gearColor, Color::black(), 0.25f), {2.08f * r, 0.34f * r});
      GameObject* pom = Child(head, "beanie_pom", {0, 1.12f * r}, -0.003f);
      AddSprite(*pom, "circle", Color::Lerp(look.gearColor, Color::white(), 0.35f), {0.42f * r, 0.42f * r});
      break;
    }
    case Gear::Mohawk: {
      GameObject* crest = Child(head, "mohawk", {-0.1f * r, 0.95f * r}, -0.003f);
      AddSprite(*crest, "rounded", look.gearColor, {0.42f * r, 0.9f * r});
      for (int i = 0; i < 3; ++i) {
        GameObject* spike =
            Child(head, "mohawk_spike",
                  {(-0.45f + 0.35f * static_cast<float>(i)) * r, (1.25f + 0.05f * static_cast<float>(i)) * r},
                  -0.003f);
        AddSprite(*spike, "triangle", look.gearColor, {0.32f * r, 0.5f * r});
      }
      break;
    }
    case Gear::Crown: {
      GameObject* band = Child(head, "crown", {0, 0.82f * r}, -0.003f);
      AddSprite(*band, "square", look.gearColor, {1.5f * r, 0.36f * r});
      for (int i = 0; i < 3; ++i) {
        GameObject* point =
            Child(head, "crown_point", {(-0.55f + 0.55f * static_cast<float>(i)) * r, 1.12f * r}, -0.003f);
        AddSprite(*point, "triangle", look.gearColor, {0.42f * r, 0.5f * r});
      }
      GameObject* jewel = Child(head, "crown_jewel", {0, 0.82f * r}, -0.0035f);
      AddSprite(*jewel, "diamond", Color{0.85f, 0.1f, 0.2f}, {0.26f * r, 0.26f * r});
      break;
    }
    case Gear::Hood: {
      // Behind the head: the face looks out of it.
      GameObject* hood = Child(head, "hood", {-0.08f * r, 0.12f * r}, 0.003f);
      AddSprite(*hood, "circle", look.gearColor, {2.5f * r, 2.55f * r});
      GameObject* peak = Child(head, "hood_peak", {-0.05f * r, 0.82f * r}, -0.003f);
      AddSprite(*peak, "rounded", look.gearColor, {1.9f * r, 0.5f * r});
      break;
    }
    case Gear::Slick: {
      GameObject* hair = Child(head, "hair", {-0.05f * r, 0.62f * r}, -0.003f);
      AddSprite(*hair, "rounded", look.gearColor, {2.04f * r, 0.62f * r});
      GameObject* back = Child(head, "hair_back", {-0.7f * r, 0.25f * r}, -0.003f);
      AddSprite(*back, "rounded", look.gearColor, {0.6f * r, 0.8f * r});
      break;
    }
    case Gear::Bandana: {
      GameObject* mask = Child(head, "bandana", {0.22f * r, -0.42f * r}, -0.005f);
      AddSprite(*mask, "rounded", look.gearColor, {1.6f * r, 0.62f * r});
      break;
    }
  }
  if (look.beard) {
    GameObject* beard = Child(head, "beard", {0.28f * r, -0.58f * r}, -0.0045f);
    AddSprite(*beard, "rounded", look.gear == Gear::Shades ? Color{0.2f, 0.15f, 0.1f} : look.gearColor,
              {1.3f * r, 0.62f * r});
  }
  if (look.shades && look.gear != Gear::Shades) {
    GameObject* shades = Child(head, "shades", {0.5f * r, 0.14f * r}, -0.005f);
    AddSprite(*shades, "rounded", Color{0.05f, 0.05f, 0.07f}, {0.85f * r, 0.3f * r});
  }
}

// Builds the figure, its zones, feet and armour around `enemy`, the root's BaseEnemy-derived component,
// and returns the hand: the melee weapon's or the gun's holder.
GameObject* BuildFigure(GameObject& root, BaseEnemy& enemy, const EnemyKind& kind, bool customized) {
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
  AddFace(*head, k, kind.look);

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
std::unique_ptr<GameObject> BuildMelee(const char* name, const EnemyKind& kind) {
  auto root = std::make_unique<GameObject>(name);
  auto* enemy = root->AddComponent<Melee>();
  enemy->WeaponsParent = BuildFigure(*root, *enemy, kind, true);
  return root;
}

EnemyKind Armoured(EnemyKind kind, int helmetPoints, int bodyArmorPoints) {
  kind.helmetPoints = helmetPoints;
  kind.bodyArmorPoints = bodyArmorPoints;
  return kind;
}

EnemyKind JumperSpec() {
  EnemyKind kind;
  kind.look.gear = Gear::Headband;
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
  Gear gear;
};

// Gunmen stop at different distances, so a floor of them does not line up.
constexpr GunmanSpec kGunmen[] = {
    {Names::kGunman, kPistol, 3.0f, 0, 0, Gear::Shades},
    {Names::kGunmanSmg, kSmg, 2.8f, kHelmetPoints, 0, Gear::Shades},
    {Names::kGunmanShotgun, kShotgun, 2.4f, kHelmetPoints, kBodyArmorPoints, Gear::Cap},
};

std::unique_ptr<GameObject> BuildGunman(const GunmanSpec& gunman) {
  auto root = std::make_unique<GameObject>(gunman.name);
  auto* enemy = root->AddComponent<EnemyMissile>();
  enemy->GunId = gunman.gunId;
  enemy->StopDistanceToPlayer = gunman.stopDistance;
  EnemyKind kind = Armoured({}, gunman.helmetPoints, gunman.bodyArmorPoints);
  kind.gunArm = true;
  kind.look.gear = gunman.gear;
  kind.look.gearColor = Color{0.18f, 0.2f, 0.3f};
  kind.look.legs = Color{0.14f, 0.15f, 0.2f};
  enemy->WeaponParents = BuildFigure(*root, *enemy, kind, true);
  return root;
}

// A boss is a large gunman with the boss gun, built from its roster entry: name, health, armour, jacket,
// skin, and what it wears on its head.
std::unique_ptr<GameObject> BuildBoss(const std::string& templateName, const BossRoster::Entry& boss) {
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
  enemy->WeaponParents = BuildFigure(*root, *enemy, kind, false);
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

void RegisterEnemyTemplates(TemplateRegistry& registry) {
  registry.Register(Names::kWalker, [] { return BuildMelee<EnemyMelee>(Names::kWalker, {}); });
  registry.Register(Names::kWalkerHelmet, [] {
    return BuildMelee<EnemyMelee>(Names::kWalkerHelmet, Armoured({}, kHelmetPoints, 0));
  });
  registry.Register(Names::kWalkerArmored, [] {
    return BuildMelee<EnemyMelee>(Names::kWalkerArmored, Armoured({}, kHelmetPoints, kBodyArmorPoints));
  });
  registry.Register(Names::kJumper,
                    [] { return BuildMelee<EnemyJumperMelee>(Names::kJumper, JumperSpec()); });
  registry.Register(Names::kJumperHelmet, [] {
    return BuildMelee<EnemyJumperMelee>(Names::kJumperHelmet, Armoured(JumperSpec(), kHelmetPoints, 0));
  });
  for (const GunmanSpec& gunman : kGunmen)
    registry.Register(gunman.name, [&gunman] { return BuildGunman(gunman); });
  for (int gang = 0; gang < BossRoster::kGangs; ++gang)
    for (int level = 0; level < BossRoster::kPerGang; ++level) {
      const std::string name = BossRoster::TemplateName(gang, level);
      const BossRoster::Entry& boss = BossRoster::At(gang, level);
      registry.Register(name, [name, &boss] { return BuildBoss(name, boss); });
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
