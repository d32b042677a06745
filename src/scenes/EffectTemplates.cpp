/*
 * Builds the hit, death, armour, coin and text effects as templates, then plugs them into an
 * EffectCreator. Each builder assembles a root object, mostly from shared helpers for particle
 * bursts, flashes and floating texts. RegisterEffectTemplates must run before AuthorEffects, since
 * the second only looks up by name what the first stored. The die chunk has no field of its own in
 * AuthorEffects: it reaches the game through the die effect, which holds a pointer to its
 * template.
 */
#include "scenes/EffectTemplates.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "enemies/ArrowBreakEffect.h"
#include "enemies/BossDamage.h"
#include "enemies/Coin.h"
#include "enemies/DestroyEffect.h"
#include "enemies/DestroyWhenEmpty.h"
#include "enemies/DieEffect.h"
#include "enemies/EffectCreator.h"
#include "enemies/EffectFade.h"
#include "enemies/Headshot.h"
#include "enemies/WorldText.h"
#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "scenes/TemplateRegistry.h"

namespace {
using Names = EffectTemplateNames;

// In front of the enemies (which stand at depth 0) and behind the floor's front edge (-1).
constexpr float kFrontZ = -0.5f;
// World units per canvas unit of the floating texts.
constexpr float kTextScale = 0.01f;
// Floating texts (HEADSHOT, damage numbers) rise into the floor above: they draw in front of the floor
// slabs (depth -1, LevelTemplates), the die bursts and the hit flashes.
constexpr float kWorldTextZ = -1.5f;
// Mass of a die chunk: a push of 50 (force mode, one 0.02 s step) throws it at up to 4 units per second.
constexpr float kChunkMass = 0.25f;
// Mass of an armour plate knocked off by an armour hit (a push of 15 gives it up to 3 units per second).
constexpr float kPlateMass = 0.1f;

// An eight-pointed spark for hit flashes.
Sprite* BurstSprite() {
  static const char* kName = "fx_burst";
  // Made once and then shared: the first call stores the polygon in the library under its name and
  // later calls find it there.
  if (!SpriteLibrary::Has(kName)) {
    std::vector<Vector2> points;
    // Sixteen corners at steps of 22.5 degrees alternate between radius 0.5 and 0.2: even ones are
    // tips, odd ones notches. Point 0 is (1, 0.5), a tip on the right edge; point 1 is about
    // (0.68, 0.58). The 0.5 offset keeps the shape inside the unit square.
    for (int i = 0; i < 16; ++i) {
      const float angle = static_cast<float>(i) * 3.14159265f / 8;
      const float r = i % 2 == 0 ? 0.5f : 0.2f;
      points.push_back({0.5f + r * std::cos(angle), 0.5f + r * std::sin(angle)});
    }
    SpriteLibrary::Add(Sprite::Polygon(kName, points, 96, 96));
  }
  return SpriteLibrary::Get(kName);
}

GameObject* Child(GameObject& parent, const char* name, Vector3 at = {0, 0, 0}) {
  GameObject* child = parent.CreateChild(name);
  child->transform().localPosition = at;
  return child;
}

SpriteRenderer* AddSprite(GameObject& object, Sprite* sprite, Color color, Vector2 size) {
  return object.AddComponent<SpriteRenderer>(sprite, color, size);
}

// A flash that grows and fades at once.
GameObject* Flash(GameObject& parent, const char* name, Sprite* sprite, Color color, float size,
                  float duration, float endScale, float rotation = 0) {
  GameObject* flash = Child(parent, name, {0, 0, kFrontZ});
  flash->transform().localRotation = rotation;
  AddSprite(*flash, sprite, color, {size, size});
  // The 0 is the wait before the fade. The end scale multiplies the size: a ring of 0.5 with 2.6
  // ends 1.3 units wide.
  flash->AddComponent<EffectFade>(0, duration, endScale);
  return flash;
}

// One burst of particles, written with its field names: Burst(parent, "Sparks", {.count = 12, ...}).
struct BurstLook {
  // Fields a caller leaves out keep these defaults. Designated initializers must name the fields
  // in this order, so moving one breaks the calls below.
  int count = 0;
  float speedMin = 0, speedMax = 0;  // units per second
  float lifeMin = 0, lifeMax = 0;    // seconds
  float gravity = 0;                 // units per second squared
  float startSize = 0, endSize = 0;  // units
  Color start, end;
  // The full opening: 140 means up to 70 degrees to either side of up, 360 every direction.
  float cone = 360;      // degrees around the emitter's up axis
  float rotation = 0;    // of the emitter, degrees
  float radius = 0.05f;  // units
  Sprite* sprite = nullptr;
};

ParticleSystem* Burst(GameObject& parent, const char* name, const BurstLook& look) {
  GameObject* emitter = Child(parent, name, {0, 0, kFrontZ});
  emitter->transform().localRotation = look.rotation;
  auto* p = emitter->AddComponent<ParticleSystem>();
  // The burst starts as soon as the object wakes; no script has to trigger it. Rate, duration and
  // loop are not set here and keep the component's defaults.
  p->playOnAwake = true;
  p->burstCount = look.count;
  p->speedMin = look.speedMin;
  p->speedMax = look.speedMax;
  p->lifetimeMin = look.lifeMin;
  p->lifetimeMax = look.lifeMax;
  p->gravity = look.gravity;
  p->startSize = look.startSize;
  p->endSize = look.endSize;
  p->startColor = look.start;
  p->endColor = look.end;
  p->coneAngle = look.cone;
  p->radius = look.radius;
  p->sprite = look.sprite;
  return p;
}

// A floating text: a label drawn in the world, with its shadow.
Text* FloatingText(GameObject& parent, const std::string& words, float fontSize, Color color) {
  GameObject* label = Child(parent, "Text", {0, 0, kWorldTextZ});
  // The label is laid out in canvas units and shrunk by 0.01, so its 400 wide box takes 4 world
  // units and a font size of 46 gives text about 0.46 units high.
  label->transform().localScale = {kTextScale, kTextScale, 1};
  label->AddComponent<UIElement>(Vector2{400, fontSize * 1.4f});
  auto* text = label->AddComponent<Text>(words, fontSize, color);
  text->bold = true;
  label->AddComponent<WorldText>();
  return text;
}

std::unique_ptr<GameObject> BuildDieParticle() {
  auto root = std::make_unique<GameObject>(Names::kDieParticle);
  auto* body = root->AddComponent<Rigidbody2D>();
  body->mass = kChunkMass;
  AddSprite(*root, SpriteLibrary::Get("square"), Color{0.72f, 0.1f, 0.12f}, {0.09f, 0.09f});
  // A chunk stays fully visible for 1.1 s, then fades over 0.8 s while shrinking to 0.4 of its
  // size, so it is out of sight after 1.9 s.
  root->AddComponent<EffectFade>(1.1f, 0.8f, 0.4f);
  return root;
}

// The effect keeps only a pointer to the chunk template, so that template must outlive every die
// effect built from it.
std::unique_ptr<GameObject> BuildDie(const Template* particle) {
  auto root = std::make_unique<GameObject>(Names::kDie);
  auto* burst = root->AddComponent<DieEffect>();
  burst->prfParticle = particle;
  // Negative gravity makes the puff drift up, while the splash below is pulled down at 9 units per
  // second squared. Both end with alpha 0, so no particle pops out of sight.
  Burst(*root, "Puff",
        {.count = 14,
         .speedMin = 0.4f,
         .speedMax = 1.4f,
         .lifeMin = 0.35f,
         .lifeMax = 0.7f,
         .gravity = -0.6f,
         .startSize = 0.28f,
         .endSize = 0.08f,
         .start = Color{0.95f, 0.93f, 0.9f, 0.85f},
         .end = Color{0.8f, 0.78f, 0.75f, 0},
         .radius = 0.15f});
  Burst(*root, "Splash",
        {.count = 10,
         .speedMin = 1.5f,
         .speedMax = 3.2f,
         .lifeMin = 0.3f,
         .lifeMax = 0.55f,
         .gravity = 9,
         .startSize = 0.11f,
         .endSize = 0.04f,
         .start = Color{0.85f, 0.12f, 0.12f, 1},
         .end = Color{0.5f, 0.05f, 0.05f, 0},
         .cone = 140});
  Flash(*root, "Ring", SpriteLibrary::Get("ring"), Color{1, 1, 1, 0.8f}, 0.5f, 0.3f, 2.6f);
  return root;
}

std::unique_ptr<GameObject> BuildBodyArmorDamage() {
  auto root = std::make_unique<GameObject>(Names::kBodyArmorDamage);
  // The root lasts 1 s, twice the longest chip life of 0.5 s, so no chip is cut off.
  root->AddComponent<DestroyEffect>(1.0f);
  Burst(*root, "Chips",
        {.count = 8,
         .speedMin = 1,
         .speedMax = 2.5f,
         .lifeMin = 0.25f,
         .lifeMax = 0.5f,
         .gravity = 7,
         .startSize = 0.07f,
         .endSize = 0.03f,
         .start = Color{0.6f, 0.62f, 0.65f, 1},
         .end = Color{0.4f, 0.4f, 0.42f, 0},
         .sprite = SpriteLibrary::Get("square")});
  return root;
}

std::unique_ptr<GameObject> BuildBossDamage() {
  auto root = std::make_unique<GameObject>(Names::kBossDamage);
  auto* number = root->AddComponent<BossDamage>();
  Text* text = FloatingText(*root, "-0", 46, Color{1, 0.32f, 0.22f});
  number->txtDamage = text;
  // The fade sits on the label, not the root, and waits 1.3 s, which leaves time to read the
  // number; with the 0.7 s fade it shows for 2 s.
  text->gameObject()->AddComponent<EffectFade>(1.3f, 0.7f, 0.8f);
  return root;
}

std::unique_ptr<GameObject> BuildBodyArmorHit() {
  auto root = std::make_unique<GameObject>(Names::kBodyArmorHit);
  auto* pieces = root->AddComponent<ArrowBreakEffect>();
  Burst(*root, "Sparks",
        {.count = 12,
         .speedMin = 2,
         .speedMax = 4.5f,
         .lifeMin = 0.12f,
         .lifeMax = 0.3f,
         .gravity = 6,
         .startSize = 0.08f,
         .endSize = 0.02f,
         .start = Color{1, 0.92f, 0.55f, 1},
         .end = Color{1, 0.55f, 0.15f, 0},
         .radius = 0.04f});
  Flash(*root, "Flash", BurstSprite(), Color{1, 0.97f, 0.8f, 0.95f}, 0.32f, 0.14f, 1.7f, 20);
  // Two plates scatter from the point of impact and fade.
  for (int i = 0; i < 2; ++i) {
    GameObject* plate = Child(*root, i == 0 ? "Plate_1" : "Plate_2", {i == 0 ? -0.04f : 0.04f, 0, kFrontZ});
    plate->transform().localRotation = i == 0 ? 25.0f : -35.0f;
    auto* body = plate->AddComponent<Rigidbody2D>();
    body->mass = kPlateMass;
    AddSprite(*plate, SpriteLibrary::Get("square"), Color{0.55f, 0.58f, 0.6f}, {0.1f, 0.05f});
    plate->AddComponent<EffectFade>(0.5f, 0.6f, 0.6f);
    pieces->rigidbodies.emplace_back(body);
  }
  return root;
}

std::unique_ptr<GameObject> BuildCoins() {
  auto root = std::make_unique<GameObject>(Names::kCoins);
  root->AddComponent<DestroyWhenEmpty>();
  // Two coins low and one above the middle form a triangle. The array length is kCoinsPerEffect,
  // so a larger count without new spots would put the extra coins on default positions.
  const Vector3 spots[Names::kCoinsPerEffect] = {{-0.16f, 0, 0}, {0.16f, 0.04f, 0}, {0, 0.18f, 0}};
  for (const Vector3& at : spots) {
    GameObject* coin = Child(*root, "Coin", at + Vector3{0, 0, kFrontZ});
    coin->AddComponent<Coin>();
    AddSprite(*coin, SpriteLibrary::Get("circle"), Color{0.98f, 0.78f, 0.16f}, {0.2f, 0.2f});
    // Small depth steps order the parts, lower z being nearer the viewer: the shine at -0.002, the
    // rim at -0.001, the face at 0 and the trail at 0.001 behind it.
    GameObject* rim = Child(*coin, "Rim", {0, 0, -0.001f});
    AddSprite(*rim, SpriteLibrary::Get("ring"), Color{0.8f, 0.55f, 0.08f}, {0.2f, 0.2f});
    GameObject* shine = Child(*coin, "Shine", {-0.035f, 0.035f, -0.002f});
    AddSprite(*shine, SpriteLibrary::Get("circle"), Color{1, 0.97f, 0.75f, 0.9f}, {0.06f, 0.06f});
    // A glittering trail left where the coin has been.
    auto* trail = Child(*coin, "Trail", {0, 0, 0.001f})->AddComponent<ParticleSystem>();
    trail->playOnAwake = true;
    // Unlike the bursts, this emitter keeps running: no burst, 40 particles per second, looping.
    // With lives of at most 0.3 s about 12 are alive at once at the most, so the trail stays
    // short.
    trail->burstCount = 0;
    trail->rate = 40;
    trail->duration = 1;
    trail->loop = true;
    trail->speedMin = 0;
    trail->speedMax = 0.3f;
    trail->lifetimeMin = 0.15f;
    trail->lifetimeMax = 0.3f;
    trail->startSize = 0.09f;
    trail->endSize = 0.01f;
    trail->startColor = Color{1, 0.88f, 0.35f, 0.8f};
    trail->endColor = Color{1, 0.7f, 0.1f, 0};
  }
  return root;
}

std::unique_ptr<GameObject> BuildHitNormal() {
  auto root = std::make_unique<GameObject>(Names::kHitNormal);
  Burst(*root, "Splash",
        {.count = 18,
         .speedMin = 1.5f,
         .speedMax = 3.8f,
         .lifeMin = 0.25f,
         .lifeMax = 0.55f,
         .gravity = 8,
         .startSize = 0.12f,
         .endSize = 0.03f,
         .start = Color{0.9f, 0.1f, 0.12f, 1},
         .end = Color{0.55f, 0.04f, 0.05f, 0},
         .radius = 0.06f});
  // The white disc is gone after 0.12 s and the red star after 0.2 s, so the hit turns from white
  // to red. They end 0.81 and 0.9 units wide.
  Flash(*root, "Flash", SpriteLibrary::Get("circle"), Color{1, 1, 1, 0.9f}, 0.45f, 0.12f, 1.8f);
  Flash(*root, "Burst", BurstSprite(), Color{1, 0.35f, 0.3f, 0.85f}, 0.6f, 0.2f, 1.5f, 10);
  return root;
}

std::unique_ptr<GameObject> BuildHitBoss() {
  auto root = std::make_unique<GameObject>(Names::kHitBoss);
  Burst(*root, "Sparks",
        {.count = 26,
         .speedMin = 2.5f,
         .speedMax = 5.5f,
         .lifeMin = 0.2f,
         .lifeMax = 0.5f,
         .gravity = 5,
         .startSize = 0.13f,
         .endSize = 0.02f,
         .start = Color{1, 0.85f, 0.4f, 1},
         .end = Color{1, 0.35f, 0.1f, 0},
         .radius = 0.08f});
  // The smoke rises, swells from 0.3 to 0.5 and lives up to 0.8 s, so it lingers after the sparks,
  // which end by 0.5 s.
  Burst(*root, "Smoke",
        {.count = 10,
         .speedMin = 0.3f,
         .speedMax = 1.0f,
         .lifeMin = 0.4f,
         .lifeMax = 0.8f,
         .gravity = -0.8f,
         .startSize = 0.3f,
         .endSize = 0.5f,
         .start = Color{0.3f, 0.28f, 0.3f, 0.5f},
         .end = Color{0.2f, 0.2f, 0.2f, 0},
         .radius = 0.2f});
  Flash(*root, "Flash", BurstSprite(), Color{1, 0.95f, 0.75f, 1}, 0.9f, 0.18f, 1.9f, 12);
  Flash(*root, "Ring", SpriteLibrary::Get("ring"), Color{1, 0.8f, 0.4f, 0.9f}, 0.6f, 0.35f, 3.2f);
  return root;
}

std::unique_ptr<GameObject> BuildHeadshot() {
  auto root = std::make_unique<GameObject>(Names::kHeadshot);
  auto* headshot = root->AddComponent<Headshot>();
  Text* text = FloatingText(*root, "HEADSHOT", 40, Color{1, 0.86f, 0.2f});
  headshot->text = text;
  text->gameObject()->AddComponent<EffectFade>(1.0f, 0.9f, 1.15f);
  return root;
}

std::unique_ptr<GameObject> BuildWalkFast() {
  auto root = std::make_unique<GameObject>(Names::kWalkFast);
  const Color dust{0.8f, 0.74f, 0.64f, 0.75f};
  const Color gone{0.7f, 0.66f, 0.6f, 0};
  // Mostly blown to +x, the way the boss came from when it lands right of the centre; a little the
  // other way.
  Burst(*root, "Dust",
        {.count = 16,
         .speedMin = 1.2f,
         .speedMax = 2.8f,
         .lifeMin = 0.45f,
         .lifeMax = 0.8f,
         .gravity = -0.4f,
         .startSize = 0.16f,
         .endSize = 0.42f,
         .start = dust,
         .end = gone,
         .cone = 35,
         .rotation = -72,
         .radius = 0.1f});
  // Turned 70 degrees the other way, this jet points 20 degrees above -x, and the 35 degree cone
  // spreads it from 2.5 to 37.5 degrees. The -72 above gives 0.5 to 35.5 degrees on the +x side.
  // Neither reaches below the horizontal, so no dust is thrown into the floor.
  Burst(*root, "DustBack",
        {.count = 7,
         .speedMin = 0.6f,
         .speedMax = 1.5f,
         .lifeMin = 0.35f,
         .lifeMax = 0.6f,
         .gravity = -0.4f,
         .startSize = 0.14f,
         .endSize = 0.34f,
         .start = dust,
         .end = gone,
         .cone = 35,
         .rotation = 70,
         .radius = 0.1f});
  Burst(*root, "Puff",
        {.count = 8,
         .speedMin = 0.2f,
         .speedMax = 0.7f,
         .lifeMin = 0.4f,
         .lifeMax = 0.7f,
         .gravity = -0.3f,
         .startSize = 0.3f,
         .endSize = 0.5f,
         .start = dust,
         .end = gone,
         .cone = 120,
         .radius = 0.25f});
  return root;
}
}  // namespace

void RegisterEffectTemplates(TemplateRegistry& registry) {
  // Registered first because the die effect's builder needs the returned pointer. The lambda
  // copies that pointer, so the registry has to keep the template at the same address while the
  // die effect is in use.
  const Template* particle = registry.Register(Names::kDieParticle, BuildDieParticle);
  registry.Register(Names::kDie, [particle] { return BuildDie(particle); });
  registry.Register(Names::kBodyArmorDamage, BuildBodyArmorDamage);
  registry.Register(Names::kBossDamage, BuildBossDamage);
  registry.Register(Names::kBodyArmorHit, BuildBodyArmorHit);
  registry.Register(Names::kCoins, BuildCoins);
  registry.Register(Names::kHitNormal, BuildHitNormal);
  registry.Register(Names::kHitBoss, BuildHitBoss);
  registry.Register(Names::kHeadshot, BuildHeadshot);
  registry.Register(Names::kWalkFast, BuildWalkFast);
}

void AuthorEffects(EffectCreator& effects, const TemplateRegistry& registry) {
  // Slot i receives the template named kSlots[i], so both lists must have the same order; a swap
  // compiles and shows the wrong effect. The array takes its length from kSlots: a name added
  // there needs a field here, or its slot stays null and the write below has no target.
  const Template** slots[Names::kSlots.size()] = {
      &effects.prfDieEffect_1,   &effects.prfBodyArmorDamage_1, &effects.prfBossDamage,
      &effects.prfBodyArmorHit,  &effects.prfCoinEffets,        &effects.prfHitEffectNormal,
      &effects.prfHitEffectBoss, &effects.prfHeadshot,          &effects.prfWalkFastEffect};
  for (size_t i = 0; i < Names::kSlots.size(); ++i) {
    *slots[i] = registry.Find(Names::kSlots[i]);
    // A missing template is logged and its field is left null; the loop goes on, so one bad name
    // does not cost the other effects, and each missing one shows in the log.
    if (*slots[i] == nullptr)
      Log::Error(std::string("AuthorEffects: no effect template \"") + Names::kSlots[i] + "\"");
  }
}
