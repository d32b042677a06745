/*
 * Builds the bullets and the spent shell in code and registers each under its name. The bullets
 * share one builder driven by a table row, so another bullet for either side needs a name and a
 * row, not a new function. The builder puts tag, script, body and trigger on the root and the two
 * visible sprites on children. Registration hands over builder functions, not finished objects.
 */
#include "scenes/BulletTemplates.h"

#include <memory>

#include "platform/core/Color.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "player/EnemyStandartBullet.h"
#include "player/PlayerStandartBullet.h"
#include "scenes/TemplateRegistry.h"

namespace {

// The masses set the speeds: one 0.02 s step gives push * 0.02 / mass, so 65 * 0.02 / 0.1 = 13 and
// 75 * 0.02 / 0.2 = 7.5 units per second.
constexpr float kPlayerBulletMass = 0.1f;
constexpr float kEnemyBulletMass = 0.2f;
constexpr float kShellMass = 0.05f;

struct BulletLook {
  const char* name;
  bool enemy;
  Vector2 size;  // the bullet's core, along its flight
  float radius;  // its contact area
  Color core;
  Color trail;
};

// clang-format off
const BulletLook kBullets[] = {
  {BulletTemplateNames::kPlayerBullet, false, {0.16f, 0.05f}, 0.05f,  {1.00f, 0.90f, 0.45f}, {1.00f, 0.75f, 0.30f, 0.35f}},
  {BulletTemplateNames::kPlayerPellet, false, {0.09f, 0.045f}, 0.04f, {1.00f, 0.80f, 0.40f}, {1.00f, 0.60f, 0.25f, 0.30f}},
  {BulletTemplateNames::kPlayerHeavy,  false, {0.22f, 0.07f}, 0.06f,  {1.00f, 0.62f, 0.25f}, {1.00f, 0.40f, 0.15f, 0.40f}},
  {BulletTemplateNames::kPlayerGolden, false, {0.18f, 0.06f}, 0.055f, {1.00f, 0.95f, 0.55f}, {1.00f, 0.85f, 0.20f, 0.45f}},
  {BulletTemplateNames::kEnemyBullet,  true,  {0.16f, 0.06f}, 0.05f,  {1.00f, 0.30f, 0.25f}, {0.90f, 0.10f, 0.10f, 0.40f}},
};
// clang-format on

std::unique_ptr<GameObject> BuildBullet(const BulletLook& look) {
  auto root = std::make_unique<GameObject>(look.name);
  root->tag = look.enemy ? "EnemyAmmo" : "PlayerAmmo";
  // Both branches need one common type, so the first is cast to BaseBullet and the second converts
  // to it.
  BaseBullet* bullet = look.enemy ? static_cast<BaseBullet*>(root->AddComponent<EnemyStandartBullet>())
                                  : root->AddComponent<PlayerStandartBullet>();
  auto* body = root->AddComponent<Rigidbody2D>();
  body->mass = look.enemy ? kEnemyBulletMass : kPlayerBulletMass;
  body->gravityScale = 0;
  root->AddComponent<CircleCollider2D>(look.radius)->isTrigger = true;

  GameObject* trail = root->CreateChild("Trail");
  // The trail hangs from its right edge (pivot x 1) at the core's back end. For a length of 0.16
  // it starts at x = -0.08 and runs back 0.352 to -0.432. The small z puts it behind the core.
  trail->transform().localPosition = {-look.size.x * 0.5f, 0, 0.001f};
  auto* trailSprite = trail->AddComponent<SpriteRenderer>(SpriteLibrary::Get("rounded"), look.trail,
                                                          Vector2{look.size.x * 2.2f, look.size.y * 0.7f});
  trailSprite->pivot = {1, 0.5f};
  // The bullet flies along its local x (its rotation is that of the shot).
  GameObject* core = root->CreateChild("Core");
  bullet->renderer = core->AddComponent<SpriteRenderer>(SpriteLibrary::Get("rounded"), look.core, look.size);
  return root;
}

std::unique_ptr<GameObject> BuildShell() {
  auto root = std::make_unique<GameObject>(BulletTemplateNames::kShell);
  auto* body = root->AddComponent<Rigidbody2D>();
  body->mass = kShellMass;
  body->gravityScale = 1;
  // A trigger: it falls through floors and touches nothing, but still gives the body its spin.
  root->AddComponent<BoxCollider2D>(Vector2{0.07f, 0.035f})->isTrigger = true;
  root->AddComponent<SpriteRenderer>(SpriteLibrary::Get("rounded"), Color{0.86f, 0.68f, 0.28f},
                                     Vector2{0.07f, 0.035f});
  return root;
}

}  // namespace

void RegisterBulletTemplates(TemplateRegistry& registry) {
  // The lambda keeps a reference to the table row. That holds because kBullets has static storage;
  // a local table would leave it dangling.
  for (const BulletLook& look : kBullets) registry.Register(look.name, [&look] { return BuildBullet(look); });
  registry.Register(BulletTemplateNames::kShell, [] { return BuildShell(); });
}
