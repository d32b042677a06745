#include "scenes/GunTemplates.h"
#include "scenes/SpriteParts.h"

#include <algorithm>
#include <map>

#include "platform/audio/Synth.h"
#include "platform/core/Color.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Gun.h"
#include "scenes/TemplateRegistry.h"

namespace {

// Where a player gun's grip is, along its x axis: the end of the player's arm.
constexpr float kPlayerHandX = 0.3f;
// Pixels per world unit of the silhouettes.
constexpr float kPixelsPerUnit = 220;
// Full length of the sight line, world units (what the sight's ray looks ahead).
constexpr float kLaserLength = 4;

// What sets a gun apart beyond its outline's lengths, drawn as parts over (or behind) it. Only looks:
// no part moves the muzzle, where the bullets start.
enum Feature : unsigned {
  kCylinder = 1 << 0,      // a revolver's drum in the body
  kPump = 1 << 1,          // a fore-end under the barrel
  kDoubleBarrel = 1 << 2,  // a second barrel under the first
  kDrum = 1 << 3,          // a round magazine below the body
  kBipod = 1 << 4,         // two legs under the barrel
  kBarrels = 1 << 5,       // a bundle of barrels
  kCarryHandle = 1 << 6,   // a handle over the body
  kBrake = 1 << 7,         // a block at the muzzle
  kSuppressor = 1 << 8,    // a thick tube over the barrel's end
  kCurvedMag = 1 << 9,     // the magazine sweeps forward
  kSerrations = 1 << 10,   // grip lines on the slide
  kDotSight = 1 << 11,     // a small sight on top
  kFrontGrip = 1 << 12,    // a second grip under the front
  kBolt = 1 << 13,         // a bolt knob at the back
  kGems = 1 << 14,         // inlays along the body
};

// The shape of one gun, world units. The grip hangs below the body at the hand; the body runs from just
// behind the grip to `body` ahead of it, the barrel continues from there.
struct GunLook {
  const char* name;
  float stock = 0;       // length behind the body (0: none)
  float body = 0.16f;    // length of the body ahead of the grip
  float height = 0.09f;  // body height
  float barrel = 0.08f;
  float barrelThickness = 0.035f;
  float mag = 0;  // magazine depth below the body (0: none)
  bool scope = false;
  Color color{0.22f, 0.23f, 0.26f};
  Color accent{0.45f, 0.47f, 0.52f};
  unsigned features = 0;
};

constexpr float kGripWidth = 0.07f;
constexpr float kGripDepth = 0.14f;
constexpr float kBodyBottom = 0.02f;  // the body's underside, just above the hand

// clang-format off
const GunLook kPlayerGuns[] = {
  {"Gun_Pistol",       0,     0.13f, 0.085f, 0.03f, 0.035f, 0,     false, {0.20f, 0.21f, 0.24f}, {0.48f, 0.50f, 0.55f}, kSerrations},
  {"Gun_Revolver",     0,     0.10f, 0.09f,  0.12f, 0.04f,  0,     false, {0.52f, 0.53f, 0.58f}, {0.36f, 0.24f, 0.16f}, kCylinder},
  {"Gun_Uzi",          0,     0.17f, 0.10f,  0.04f, 0.035f, 0.12f, false, {0.16f, 0.16f, 0.18f}, {0.40f, 0.40f, 0.44f}, kFrontGrip},
  {"Gun_SawedOff",     0.08f, 0.14f, 0.09f,  0.16f, 0.05f,  0,     false, {0.45f, 0.29f, 0.17f}, {0.30f, 0.30f, 0.33f}, kDoubleBarrel},
  {"Gun_Carbine",      0.14f, 0.22f, 0.09f,  0.16f, 0.03f,  0.10f, false, {0.30f, 0.33f, 0.24f}, {0.18f, 0.19f, 0.20f}, kDotSight},
  {"Gun_Magnum",       0,     0.12f, 0.10f,  0.16f, 0.045f, 0,     false, {0.70f, 0.71f, 0.75f}, {0.20f, 0.20f, 0.22f}, kCylinder | kBrake},
  {"Gun_SMG",          0.06f, 0.20f, 0.10f,  0.06f, 0.035f, 0.16f, false, {0.24f, 0.25f, 0.30f}, {0.55f, 0.35f, 0.15f}, kSuppressor},
  {"Gun_Shotgun",      0.16f, 0.22f, 0.09f,  0.26f, 0.05f,  0,     false, {0.40f, 0.25f, 0.14f}, {0.22f, 0.22f, 0.24f}, kPump},
  {"Gun_Rifle",        0.18f, 0.24f, 0.08f,  0.24f, 0.03f,  0.08f, false, {0.46f, 0.31f, 0.18f}, {0.20f, 0.20f, 0.22f}, kBolt},
  {"Gun_Deagle",       0,     0.16f, 0.11f,  0.05f, 0.045f, 0,     false, {0.78f, 0.64f, 0.30f}, {0.25f, 0.22f, 0.18f}, kSerrations | kBrake},
  {"Gun_AssaultRifle", 0.16f, 0.26f, 0.10f,  0.18f, 0.035f, 0.15f, false, {0.18f, 0.19f, 0.21f}, {0.62f, 0.52f, 0.34f}, kCurvedMag | kCarryHandle},
  {"Gun_Sniper",       0.20f, 0.26f, 0.08f,  0.42f, 0.03f,  0.07f, true,  {0.26f, 0.34f, 0.26f}, {0.12f, 0.12f, 0.14f}, kBipod | kBrake | kBolt},
  {"Gun_Minigun",      0,     0.30f, 0.16f,  0.26f, 0.08f,  0,     false, {0.30f, 0.31f, 0.35f}, {0.78f, 0.45f, 0.12f}, kBarrels | kCarryHandle},
  {"Gun_AutoShotgun",  0.12f, 0.26f, 0.11f,  0.22f, 0.055f, 0.13f, false, {0.15f, 0.15f, 0.17f}, {0.75f, 0.20f, 0.18f}, kDrum | kPump},
  {"Gun_BattleRifle",  0.18f, 0.28f, 0.10f,  0.24f, 0.035f, 0.12f, true,  {0.52f, 0.45f, 0.32f}, {0.16f, 0.16f, 0.18f}, kFrontGrip | kBrake},
  {"Gun_Marksman",     0.18f, 0.24f, 0.09f,  0.34f, 0.03f,  0.09f, true,  {0.22f, 0.27f, 0.40f}, {0.70f, 0.72f, 0.76f}, kSuppressor | kBolt},
  {"Gun_LMG",          0.16f, 0.30f, 0.13f,  0.24f, 0.045f, 0.10f, false, {0.27f, 0.30f, 0.22f}, {0.55f, 0.48f, 0.30f}, kDrum | kBipod | kCarryHandle},
  {"Gun_Golden",       0,     0.16f, 0.10f,  0.10f, 0.045f, 0,     false, {0.95f, 0.78f, 0.25f}, {0.98f, 0.92f, 0.60f}, kGems | kSerrations},
};
const GunLook kEnemyGuns[] = {
  {"EnemyGun_Pistol",  0,     0.13f, 0.085f, 0.03f, 0.035f, 0,     false, {0.12f, 0.12f, 0.14f}, {0.35f, 0.35f, 0.38f}},
  {"EnemyGun_Smg",     0.05f, 0.19f, 0.10f,  0.05f, 0.035f, 0.14f, false, {0.14f, 0.14f, 0.16f}, {0.50f, 0.18f, 0.16f}},
  {"EnemyGun_Shotgun", 0.14f, 0.22f, 0.09f,  0.22f, 0.05f,  0,     false, {0.35f, 0.22f, 0.12f}, {0.18f, 0.18f, 0.20f}},
  {"EnemyGun_Boss",    0.10f, 0.30f, 0.14f,  0.22f, 0.06f,  0.12f, false, {0.50f, 0.12f, 0.14f}, {0.85f, 0.75f, 0.30f}},
};
// clang-format on

// The outline of a gun, clockwise from the top of its back end, with the hand (top of the grip) at
// (handX, 0).
std::vector<Vector2> Silhouette(const GunLook& g, float handX) {
  const float x0 = handX - 0.05f;   // back of the body
  const float x1 = handX + g.body;  // front of the body
  const float xe = x1 + g.barrel;   // muzzle
  const float top = kBodyBottom + g.height;
  const float barrelY = kBodyBottom + g.height * 0.7f;
  const float bt = g.barrelThickness / 2;
  std::vector<Vector2> p;
  if (g.stock > 0) p.push_back({x0 - g.stock, kBodyBottom + g.height * 0.85f});
  p.push_back({x0, top});
  p.push_back({x1, top});
  p.push_back({x1, std::min(top, barrelY + bt)});
  p.push_back({xe, barrelY + bt});
  p.push_back({xe, barrelY - bt});
  p.push_back({x1, barrelY - bt});
  p.push_back({x1, kBodyBottom});
  if (g.mag > 0) {
    const float m0 = handX + 0.08f, m1 = std::min(handX + 0.15f, x1 - 0.01f);
    p.push_back({m1, kBodyBottom});
    p.push_back({m1 + 0.02f, kBodyBottom - g.mag});
    p.push_back({m0 + 0.02f, kBodyBottom - g.mag});
    p.push_back({m0, kBodyBottom});
  }
  // The grip leans back a little.
  p.push_back({handX + kGripWidth / 2 + 0.01f, kBodyBottom});
  p.push_back({handX + kGripWidth / 2 - 0.03f, kBodyBottom - kGripDepth});
  p.push_back({handX - kGripWidth / 2 - 0.03f, kBodyBottom - kGripDepth});
  p.push_back({handX - kGripWidth / 2 + 0.01f, kBodyBottom});
  p.push_back({x0, kBodyBottom});
  if (g.stock > 0) p.push_back({x0 - g.stock, kBodyBottom - g.height * 0.35f});
  return p;
}

struct Box {
  Vector2 min, max;
  Vector2 size() const { return max - min; }
};

Box Bounds(const std::vector<Vector2>& points) {
  Box b{points.front(), points.front()};
  for (Vector2 p : points) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

struct Silhouetted {
  Sprite* sprite;
  Box box;
};

// The silhouette as a sprite of the gun's name (made once per process), with its box in gun units.
Silhouetted SilhouetteOf(const GunLook& look, float handX) {
  const std::vector<Vector2> outline = Silhouette(look, handX);
  const Box box = Bounds(outline);
  if (SpriteLibrary::Has(look.name)) return {SpriteLibrary::Get(look.name), box};
  std::vector<Vector2> unit;
  for (Vector2 p : outline)
    unit.push_back({(p.x - box.min.x) / box.size().x, (p.y - box.min.y) / box.size().y});
  Sprite sprite = Sprite::Polygon(look.name, unit, int(box.size().x * kPixelsPerUnit),
                                  int(box.size().y * kPixelsPerUnit));
  return {SpriteLibrary::Add(std::move(sprite)), box};
}

// The silhouette placed so that the gun's origin stays its origin.
SpriteRenderer* AddSilhouette(GameObject& root, const GunLook& look, float handX) {
  const Silhouetted s = SilhouetteOf(look, handX);
  GameObject* part = root.CreateChild("Sprite");
  auto* r = part->AddComponent<SpriteRenderer>(s.sprite, look.color, s.box.size());
  r->pivot = {-s.box.min.x / s.box.size().x, -s.box.min.y / s.box.size().y};
  return r;
}

using sprite_parts::AddPart;

void AddMuzzleFlash(GameObject& muzzle, Gun& gun) {
  GameObject* flashObject = muzzle.CreateChild("GunShot");
  // The emitter throws along its up axis; turned to point out of the barrel.
  flashObject->transform().localRotation = -90;
  auto* flash = flashObject->AddComponent<ParticleSystem>();
  flash->burstCount = 9;
  flash->coneAngle = 55;
  flash->speedMin = 1.2f;
  flash->speedMax = 3.2f;
  flash->lifetimeMin = 0.05f;
  flash->lifetimeMax = 0.12f;
  flash->startColor = Color{1, 0.93f, 0.55f, 1};
  flash->endColor = Color{1, 0.45f, 0.1f, 0};
  flash->startSize = 0.09f;
  flash->endSize = 0.02f;
  flash->maxParticles = 60;
  gun.GunShot = flash;
}

// Shapes of the parts that are more than a box or a disc, each one sprite (one draw) however many
// pieces it shows: grip lines, a carry handle's bridge, a bipod's two legs. Unit square, y up.
void AddPartSprites() {
  if (SpriteLibrary::Has("gun_comb")) return;
  SpriteLibrary::Add(Sprite::Polygon("gun_comb",
                                     {{0, 0},
                                      {1, 0},
                                      {1, 1},
                                      {0.8f, 1},
                                      {0.8f, 0.3f},
                                      {0.6f, 0.3f},
                                      {0.6f, 1},
                                      {0.4f, 1},
                                      {0.4f, 0.3f},
                                      {0.2f, 0.3f},
                                      {0.2f, 1},
                                      {0, 1}},
                                     40, 40));
  SpriteLibrary::Add(Sprite::Polygon(
      "gun_bridge", {{0, 0}, {0.15f, 0}, {0.15f, 0.55f}, {0.85f, 0.55f}, {0.85f, 0}, {1, 0}, {1, 1}, {0, 1}},
      64, 32));
  SpriteLibrary::Add(Sprite::Polygon(
      "gun_bipod", {{0.42f, 1}, {0.58f, 1}, {1, 0}, {0.86f, 0}, {0.5f, 0.72f}, {0.14f, 0}, {0, 0}}, 48, 48));
}

// In front of the silhouette (depth -0.002) or behind it.
constexpr float kFront = -0.003f, kBehind = -0.001f;

void Part(GameObject& root, const char* name, const char* sprite, Color color, Vector2 size, Vector2 at,
          float z, float rotation = 0) {
  AddPart(root, name, sprite, color, size, {at.x, at.y, z})->gameObject()->transform().localRotation =
      rotation;
}

void AddFeatures(GameObject& root, const GunLook& g, float handX) {
  const float x1 = handX + g.body, xe = x1 + g.barrel;
  const float top = kBodyBottom + g.height, barrelY = kBodyBottom + g.height * 0.7f;
  const float bt = g.barrelThickness;
  const Color dark = Color::Lerp(g.color, Color(0, 0, 0, 1), 0.45f);
  const Color light = Color::Lerp(g.color, Color(1, 1, 1, 1), 0.35f);
  const unsigned f = g.features;
  if (f & kCylinder)
    Part(root, "Cylinder", "circle", g.accent, {g.height * 0.9f, g.height * 0.9f},
         {handX + g.body * 0.5f, kBodyBottom + g.height * 0.5f}, kFront);
  if (f & kPump)
    Part(root, "Pump", "rounded", g.accent, {g.barrel * 0.45f, bt * 1.3f},
         {x1 + g.barrel * 0.4f, barrelY - bt * 0.9f}, kFront);
  if (f & kDoubleBarrel)
    Part(root, "SecondBarrel", "square", dark, {g.barrel + 0.03f, bt * 0.8f},
         {x1 + g.barrel / 2 - 0.015f, barrelY - bt * 0.85f}, kFront);
  if (f & kDrum) {
    const float d = g.height * 1.25f;
    Part(root, "Drum", "circle", g.accent, {d, d}, {handX + g.body * 0.62f, kBodyBottom - d * 0.3f}, kBehind);
  }
  if (f & kBipod)
    Part(root, "Bipod", "gun_bipod", dark, {0.09f, 0.13f}, {x1 + g.barrel * 0.55f, barrelY - 0.065f},
         kBehind);
  if (f & kBarrels)
    Part(root, "Barrels", "gun_comb", dark, {g.barrel * 0.3f, bt * 0.8f}, {xe - g.barrel * 0.15f, barrelY},
         kFront, 90);
  if (f & kCarryHandle)
    Part(root, "Handle", "gun_bridge", dark, {g.body * 0.5f, 0.05f}, {handX + g.body * 0.4f, top + 0.024f},
         kFront);
  if (f & kBrake)
    Part(root, "Brake", "square", g.accent, {0.045f, bt * 1.9f}, {xe - 0.0225f, barrelY}, kFront);
  if (f & kSuppressor)
    Part(root, "Suppressor", "rounded", dark, {std::min(0.13f, g.barrel), bt * 1.9f},
         {xe - std::min(0.13f, g.barrel) / 2, barrelY}, kFront);
  if (f & kCurvedMag)
    Part(root, "CurvedMag", "rounded", g.accent, {0.06f, g.mag * 0.8f},
         {handX + 0.13f, kBodyBottom - g.mag * 0.55f}, kFront, 18);
  if (f & kSerrations)
    Part(root, "Serrations", "gun_comb", dark, {0.04f, g.height * 0.5f},
         {handX - 0.014f, kBodyBottom + g.height * 0.62f}, kFront);
  if (f & kDotSight)
    Part(root, "Sight", "rounded", Color(0.75f, 0.2f, 0.15f, 1), {0.05f, 0.035f},
         {handX + g.body * 0.35f, top + 0.017f}, kFront);
  if (f & kFrontGrip)
    Part(root, "FrontGrip", "rounded", g.accent, {0.035f, 0.08f}, {x1 - 0.03f, kBodyBottom - 0.035f},
         kBehind);
  if (f & kBolt) Part(root, "Bolt", "circle", light, {0.03f, 0.03f}, {handX + 0.02f, top - 0.005f}, kFront);
  if (f & kGems)
    Part(root, "Inlay", "rounded", Color(0.85f, 0.15f, 0.25f, 1), {g.body * 0.6f, g.height * 0.16f},
         {handX + g.body * 0.5f, kBodyBottom + g.height * 0.25f}, kFront);
}

std::unique_ptr<GameObject> BuildGun(const GunLook& look, float handX) {
  auto root = std::make_unique<GameObject>(look.name);
  auto* gun = root->AddComponent<Gun>();
  // Slightly in front of the arm that holds it.
  AddSilhouette(*root, look, handX)->gameObject()->transform().localPosition.z = -0.002f;
  const float x1 = handX + look.body;
  const float barrelY = kBodyBottom + look.height * 0.7f;
  AddPart(*root, "Stripe", "rounded", look.accent, {look.body * 0.8f, look.height * 0.22f},
          {handX - 0.02f + look.body * 0.4f, kBodyBottom + look.height * 0.45f, -0.003f});
  if (look.scope)
    AddPart(*root, "Scope", "rounded", look.accent, {0.16f, 0.045f},
            {handX + look.body * 0.45f, kBodyBottom + look.height + 0.03f, -0.003f});
  AddFeatures(*root, look, handX);
  GameObject* muzzle = root->CreateChild("AmmoInstPos");
  muzzle->transform().localPosition = {x1 + look.barrel, barrelY, 0};
  gun->AmmoInstPos = muzzle;
  AddMuzzleFlash(*muzzle, *gun);
  return root;
}

std::unique_ptr<GameObject> BuildLaser() {
  auto root = std::make_unique<GameObject>(GunTemplateNames::kLaser);
  GameObject* lineObject = root->CreateChild("Line");
  auto* line = lineObject->AddComponent<LineRenderer>();
  line->useWorldSpace = false;
  line->points = {{0, 0, 0}, {kLaserLength, 0, 0}};
  line->width = 0.022f;
  line->color = Color{1, 0.15f, 0.12f, 0.75f};
  return root;
}

}  // namespace

std::vector<std::string> GunTemplateNames::Guns() {
  std::vector<std::string> names;
  for (const GunLook& look : kPlayerGuns) names.emplace_back(look.name);
  for (const GunLook& look : kEnemyGuns) names.emplace_back(look.name);
  return names;
}

void RegisterGunTemplates(TemplateRegistry& registry) {
  for (const GunLook& look : kPlayerGuns)
    registry.Register(look.name, [&look] { return BuildGun(look, kPlayerHandX); });
  for (const GunLook& look : kEnemyGuns) registry.Register(look.name, [&look] { return BuildGun(look, 0); });
  registry.Register(GunTemplateNames::kLaser, [] { return BuildLaser(); });
  AddPartSprites();
  // The icons exist as soon as the templates do (content names them before any gun is built).
  for (const GunLook& look : kPlayerGuns) SilhouetteOf(look, kPlayerHandX);
  for (const GunLook& look : kEnemyGuns) SilhouetteOf(look, 0);
}

namespace {
struct GunSound {
  const char* name;
  int variant;
};
constexpr GunSound kGunSounds[] = {{"ShotLight", 0}, {"ShotMedium", 1}, {"ShotHeavy", 2},
                                   {"ShotBlast", 3}, {"ShotSniper", 4}, {"ShotEnemy", 5}};

const std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& GunSounds() {
  static const auto sounds = [] {
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> made;
    for (const GunSound& s : kGunSounds) made[s.name] = Synth::Shot(s.name, s.variant);
    return made;
  }();
  return sounds;
}
}  // namespace

std::shared_ptr<const AudioClip> FindGunSound(std::string_view name) {
  const auto& sounds = GunSounds();
  auto it = sounds.find(name);
  return it == sounds.end() ? nullptr : it->second;
}

std::vector<std::string> GunSoundNames() {
  std::vector<std::string> names;
  for (const GunSound& s : kGunSounds) names.emplace_back(s.name);
  return names;
}
