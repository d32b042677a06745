#include "scenes/EnemyTemplates.h"

#include <memory>
#include <string>

#include "enemies/BaseEnemy.h"
#include "enemies/BodyArmor.h"
#include "enemies/Boss.h"
#include "enemies/ColliderEventHandler.h"
#include "enemies/CommonMeleeItems.h"
#include "enemies/EnemyCustomizer.h"
#include "enemies/EnemyMelee.h"
#include "enemies/HelmetArmor.h"
#include "platform/anim/Animator.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/EnemyAnimations.h"
#include "scenes/TemplateRegistry.h"

namespace {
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

// Armour points of the walkers' pieces.
constexpr int kWalkerHelmetPoints = 2;
constexpr int kWalkerBodyArmorPoints = 3;

struct Look {
  Color body{0.55f, 0.55f, 0.6f};
  Color head{0.93f, 0.76f, 0.62f};
  Color legs{0.2f, 0.2f, 0.24f};
  Color arm{0.45f, 0.45f, 0.5f};
};

struct EnemySpec {
  float size = 1;  // scale of every measure
  float health = 2;
  int helmetPoints = 0;     // 0: no helmet
  int bodyArmorPoints = 0;  // 0: no body armour
  Look look;
};

SpriteRenderer* AddSprite(GameObject& object, const char* sprite, Color color, Vector2 size,
                          Vector2 pivot = {0.5f, 0.5f}) {
  auto* r = object.AddComponent<SpriteRenderer>(SpriteLibrary::Get(sprite), color, size);
  r->pivot = pivot;
  return r;
}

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

// Builds the figure, its zones, feet and armour around `enemy`, the root's BaseEnemy-derived component.
void BuildFigure(GameObject& root, BaseEnemy& enemy, const EnemySpec& spec, bool customized) {
  const float k = spec.size;
  const int enemyLayer = Layers::NameToLayer("Enemy");
  enemy.Health = spec.health;

  GameObject* visual = Child(root, "Visual", {0, 0});
  GameObject* legL = Child(*visual, "leg_L", {-0.11f * k, kHipY * k}, 0.01f);
  AddSprite(*legL, "rounded", spec.look.legs, {0.17f * k, kLegLength * k}, {0.5f, 1});
  GameObject* legR = Child(*visual, "leg_R", {0.11f * k, kHipY * k}, 0.01f);
  AddSprite(*legR, "rounded", spec.look.legs, {0.17f * k, kLegLength * k}, {0.5f, 1});
  GameObject* body = Child(*visual, "body", {0, (kHipY + kBodyHeight / 2) * k});
  SpriteRenderer* bodySprite = AddSprite(*body, "rounded", spec.look.body, {kBodyWidth * k, kBodyHeight * k});
  GameObject* head = Child(*visual, "head", {0, kHeadY * k});
  SpriteRenderer* headSprite =
      AddSprite(*head, "circle", spec.look.head, {2 * kHeadRadius * k, 2 * kHeadRadius * k});
  GameObject* arm = Child(*visual, "arm", {0.06f * k, kShoulderY * k}, -0.02f);
  AddSprite(*arm, "rounded", spec.look.arm, {0.13f * k, kArmLength * k}, {0.5f, 1});
  GameObject* hand = Child(*arm, "hand", {0, -kArmLength * k});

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
  if (spec.bodyArmorPoints > 0)
    enemy.Armors[0] =
        AddArmorPiece<BodyArmor>(*body, "Armor_Body", spec.bodyArmorPoints, {0, 0.04f * k},
                                 {(kBodyWidth + 0.06f) * k, 0.5f * k}, "rounded", Color{0.25f, 0.3f, 0.22f});
  if (spec.helmetPoints > 0)
    enemy.Armors[1] = AddArmorPiece<HelmetArmor>(*head, "Armor_Helmet", spec.helmetPoints, {0, 0.1f * k},
                                                 {0.52f * k, 0.3f * k}, "rounded", Color{0.35f, 0.37f, 0.4f});

  root.AddComponent<Animator>(EnemyAnimations::Controller());
  if (customized) {
    auto* customizer = root.AddComponent<EnemyCustomizer>();
    customizer->Body = bodySprite;
    customizer->Head = headSprite;
    enemy.isCustimizationEnabled = true;
  }
  if (auto* melee = dynamic_cast<EnemyMelee*>(&enemy)) melee->WeaponsParent = hand;
}

std::unique_ptr<GameObject> BuildWalker(const char* name, const EnemySpec& spec) {
  auto root = std::make_unique<GameObject>(name);
  auto* enemy = root->AddComponent<EnemyMelee>();
  BuildFigure(*root, *enemy, spec, true);
  return root;
}

struct BossSpec {
  const char* name;
  float health;
  int helmetPoints;
  int bodyArmorPoints;
  Color body;
};

// The bosses stand their ground until their own behaviour arrives; they differ in name, health, armour
// and jacket colour.
std::unique_ptr<GameObject> BuildBoss(const char* templateName, const BossSpec& boss) {
  auto root = std::make_unique<GameObject>(templateName);
  auto* enemy = root->AddComponent<BaseEnemy>();
  enemy->isBoss = true;
  root->AddComponent<Boss>(boss.name);
  EnemySpec spec;
  spec.size = 1.3f;
  spec.health = boss.health;
  spec.helmetPoints = boss.helmetPoints;
  spec.bodyArmorPoints = boss.bodyArmorPoints;
  spec.look.body = boss.body;
  spec.look.legs = Color{0.12f, 0.12f, 0.14f};
  spec.look.arm = Color::Lerp(boss.body, Color::black(), 0.25f);
  BuildFigure(*root, *enemy, spec, false);
  return root;
}

std::unique_ptr<GameObject> BuildWeapon(const char* name, Vector2 size, Color color) {
  auto root = std::make_unique<GameObject>(name);
  // Hangs from the hand, along the arm.
  AddSprite(*root, "rounded", color, size, {0.5f, 0.8f});
  return root;
}

constexpr BossSpec kBosses[] = {
    {"Big Tony", 30, 0, 0, Color{0.55f, 0.15f, 0.15f}}, {"Razor", 40, 0, 0, Color{0.2f, 0.3f, 0.6f}},
    {"Mad Dog", 50, 3, 0, Color{0.45f, 0.35f, 0.15f}},  {"The Butcher", 60, 0, 4, Color{0.75f, 0.75f, 0.7f}},
    {"Iron Mike", 70, 4, 4, Color{0.3f, 0.3f, 0.32f}},  {"Don Vito", 80, 6, 6, Color{0.1f, 0.1f, 0.12f}},
};
}  // namespace

void RegisterEnemyTemplates(TemplateRegistry& registry) {
  registry.Register(EnemyTemplateNames::kWalker, [] { return BuildWalker(EnemyTemplateNames::kWalker, {}); });
  registry.Register(EnemyTemplateNames::kWalkerHelmet, [] {
    EnemySpec spec;
    spec.helmetPoints = kWalkerHelmetPoints;
    return BuildWalker(EnemyTemplateNames::kWalkerHelmet, spec);
  });
  registry.Register(EnemyTemplateNames::kWalkerArmored, [] {
    EnemySpec spec;
    spec.helmetPoints = kWalkerHelmetPoints;
    spec.bodyArmorPoints = kWalkerBodyArmorPoints;
    return BuildWalker(EnemyTemplateNames::kWalkerArmored, spec);
  });
  for (size_t i = 0; i < EnemyTemplateNames::kBosses.size(); ++i) {
    const char* name = EnemyTemplateNames::kBosses[i];
    const BossSpec& boss = kBosses[i];
    registry.Register(name, [name, &boss] { return BuildBoss(name, boss); });
  }
  registry.Register(EnemyTemplateNames::kMeleeItems[0], [] {
    return BuildWeapon(EnemyTemplateNames::kMeleeItems[0], {0.1f, 0.6f}, Color{0.5f, 0.33f, 0.18f});
  });
  registry.Register(EnemyTemplateNames::kMeleeItems[1], [] {
    return BuildWeapon(EnemyTemplateNames::kMeleeItems[1], {0.07f, 0.32f}, Color{0.8f, 0.82f, 0.85f});
  });
}

void AuthorMeleeItems(CommonMeleeItems& items, const TemplateRegistry& registry) {
  items.prfMeleeItems.clear();
  for (const char* name : EnemyTemplateNames::kMeleeItems)
    if (const Template* weapon = registry.Find(name)) items.prfMeleeItems.push_back(weapon);
}
