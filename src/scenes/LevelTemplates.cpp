#include "scenes/LevelTemplates.h"
#include "scenes/SpriteParts.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "levels/Elevator.h"
#include "levels/StageController.h"
#include "levels/StageCustumizer.h"
#include "levels/StandartWaveController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerCreator.h"
#include "scenes/TemplateRegistry.h"

namespace {

// Depths (larger is farther). The climbing player is at 25, enemies and the standing player at 0.
constexpr float kBackZ = 40;
constexpr float kBackDetailZ = 39.8f;
constexpr float kElevatorZ = 39.5f;
constexpr float kEnvZ = 29;  // decorations sit at kEnvZ + StageCustumizer::InstZ
constexpr float kStairZ = 30;
constexpr float kFrontZ = -1;

constexpr float kFloorWidth = 7.2f;
constexpr float kFloorHeight = 3;
// Enemies enter just outside the 7.2-unit-wide view.
constexpr float kEntryX = 4.2f;

// Shapes of the furniture. Sprites stretch as a whole, so "soft" keeps its corners small relative to
// the piece (the library's "rounded" turns into a capsule when stretched tall or wide).
void EnsureFurnitureSprites() {
  if (SpriteLibrary::Has("leaf")) return;
  SpriteLibrary::Add(Sprite::Polygon("stairs",
                                     {{0, 0},
                                      {1, 0},
                                      {1, 1},
                                      {0.8f, 1},
                                      {0.8f, 0.8f},
                                      {0.6f, 0.8f},
                                      {0.6f, 0.6f},
                                      {0.4f, 0.6f},
                                      {0.4f, 0.4f},
                                      {0.2f, 0.4f},
                                      {0.2f, 0.2f},
                                      {0, 0.2f}},
                                     96, 192));
  SpriteLibrary::Add(Sprite::RoundedRectangle("soft", 128, 128, 18));
  // Narrow at the top: lamp shades. Narrow at the bottom: flower pots.
  SpriteLibrary::Add(Sprite::Polygon("shade", {{0.28f, 1}, {0.72f, 1}, {1, 0}, {0, 0}}, 128, 96));
  SpriteLibrary::Add(Sprite::Polygon("pot", {{0, 1}, {1, 1}, {0.82f, 0}, {0.18f, 0}}, 96, 96));
  // A leaf pointing up, widest a third of the way up.
  SpriteLibrary::Add(Sprite::Polygon(
      "leaf", {{0.5f, 0}, {0.9f, 0.3f}, {0.85f, 0.6f}, {0.5f, 1}, {0.15f, 0.6f}, {0.1f, 0.3f}}, 64, 128));
}

Sprite* StairsSprite() {
  EnsureFurnitureSprites();
  return SpriteLibrary::Get("stairs");
}

using sprite_parts::AddPart;

GameObject* Point(GameObject& parent, const std::string& name, Vector3 position) {
  GameObject* child = parent.CreateChild(name);
  child->transform().localPosition = position;
  return child;
}

Color Rgba(uint32_t rgb, float alpha = 1) {
  Color c = Color::FromHex(rgb);
  c.a = alpha;
  return c;
}

// Wall details are black or white at low alpha, so they read as shade and light on any wall colour.
const Color kLight{1, 1, 1, 0.16f};
const Color kShade{0, 0, 0, 0.14f};
const Color kDeepShade{0, 0, 0, 0.24f};

// A tall window onto the night: frame, dark sky with a moon and a few stars, a cross bar and a sill.
void NightWindow(GameObject& root, float x, float y, Vector2 size, bool moon) {
  const float z = kBackDetailZ;
  AddPart(root, "Window", "soft", Rgba(0xe8e4dc), {size.x + 0.12f, size.y + 0.12f}, {x, y, z});
  AddPart(root, "Window", "square", Rgba(0x1b2444), size, {x, y, z - 0.01f});
  AddPart(root, "Window", "square", Rgba(0x2a3766), {size.x, size.y * 0.4f},
          {x, y - size.y * 0.3f, z - 0.02f});
  if (moon) {
    AddPart(root, "Window", "circle", Rgba(0xf4eec8), {0.2f, 0.2f},
            {x + size.x * 0.2f, y + size.y * 0.28f, z - 0.03f});
    AddPart(root, "Window", "circle", Rgba(0x1b2444), {0.17f, 0.17f},
            {x + size.x * 0.2f + 0.06f, y + size.y * 0.28f + 0.04f, z - 0.035f});
  }
  const Vector2 stars[] = {{-0.3f, 0.38f}, {-0.12f, 0.15f}, {0.28f, -0.05f}, {-0.32f, -0.02f}, {0.1f, 0.42f}};
  for (const Vector2& s : stars)
    AddPart(root, "Window", "circle", Rgba(0xffffff, 0.85f), {0.035f, 0.035f},
            {x + s.x * size.x, y + s.y * size.y, z - 0.03f});
  // Far towers against the sky.
  AddPart(root, "Window", "square", Rgba(0x111733), {size.x * 0.3f, size.y * 0.28f},
          {x - size.x * 0.35f, y - size.y * 0.5f, z - 0.04f}, {0, 0});
  AddPart(root, "Window", "square", Rgba(0x111733), {size.x * 0.25f, size.y * 0.18f},
          {x + size.x * 0.15f, y - size.y * 0.5f, z - 0.04f}, {0, 0});
  AddPart(root, "Window", "square", Rgba(0xe8e4dc), {0.05f, size.y}, {x, y, z - 0.05f});
  AddPart(root, "Window", "square", Rgba(0xe8e4dc), {size.x, 0.05f}, {x, y + size.y * 0.1f, z - 0.05f});
  AddPart(root, "Window", "soft", Rgba(0xd4cfc4), {size.x + 0.26f, 0.08f},
          {x, y - size.y / 2 - 0.06f, z - 0.06f});
}

// The elevator: a steel frame, two sliding leaves with a seam, the floor indicator plate above (the
// lamp sits on it) and a call button beside the door.
Elevator* BuildElevator(GameObject& root) {
  GameObject* elevator = Point(root, "Elevator", {0, 0, 0});
  const float z = kElevatorZ;
  AddPart(*elevator, "Frame", "square", Rgba(0x000000, 0.16f), {1.28f, 1.92f}, {0.03f, 0, z + 0.12f},
          {0.5f, 0});
  AddPart(*elevator, "Frame", "square", Rgba(0x6b7280), {1.2f, 1.88f}, {0, 0, z + 0.1f}, {0.5f, 0});
  AddPart(*elevator, "Frame", "square", Rgba(0x4b515d), {1.04f, 1.8f}, {0, 0, z + 0.05f}, {0.5f, 0});
  AddPart(*elevator, "Door", "square", Rgba(0x9aa3b1), {0.95f, 1.75f}, {0, 0, z}, {0.5f, 0});
  AddPart(*elevator, "Leaf", "square", Rgba(0xa9b2bf), {0.44f, 1.75f}, {-0.25f, 0, z - 0.01f}, {0.5f, 0});
  AddPart(*elevator, "Leaf", "square", Rgba(0xa9b2bf), {0.44f, 1.75f}, {0.25f, 0, z - 0.01f}, {0.5f, 0});
  for (float x : {-0.37f, 0.13f})
    AddPart(*elevator, "Shine", "square", Rgba(0xffffff, 0.22f), {0.06f, 1.75f}, {x, 0, z - 0.02f},
            {0.5f, 0});
  AddPart(*elevator, "Seam", "square", Rgba(0x3a3f4a), {0.03f, 1.75f}, {0, 0, z - 0.03f}, {0.5f, 0});
  AddPart(*elevator, "Sill", "square", Rgba(0x2e323b), {1.12f, 0.05f}, {0, 0, z - 0.03f}, {0.5f, 0});
  AddPart(*elevator, "Indicator", "soft", Rgba(0x2b3040), {0.42f, 0.3f}, {0, 1.97f, z - 0.05f});
  AddPart(*elevator, "Indicator", "soft", Rgba(0x151821), {0.32f, 0.22f}, {0, 1.97f, z - 0.06f});
  AddPart(*elevator, "CallPanel", "soft", Rgba(0x6b7280), {0.14f, 0.3f}, {0.74f, 0.95f, z - 0.02f});
  AddPart(*elevator, "CallButton", "circle", Rgba(0xf2b84b), {0.07f, 0.07f}, {0.74f, 1.0f, z - 0.03f});
  AddPart(*elevator, "CallButton", "circle", Rgba(0xd9dde3), {0.07f, 0.07f}, {0.74f, 0.89f, z - 0.03f});
  auto* lamp = elevator->AddComponent<Elevator>();
  lamp->Light = AddPart(*elevator, "Light", "circle", lamp->OffLight, {0.2f, 0.2f}, {0, 1.97f, z - 0.1f});
  return lamp;
}

// The roof on top of a floor, against the night sky: a parapet, a water tank, a roof unit, an antenna
// with its warning light, a moon and stars. All of it lies behind the walls (depth over kBackZ), so the
// floor stacked on top hides it and only the topmost floor shows its roof. Fixed shapes: no random
// draws, the decorations' placement keeps its sequence.
void AddRoof(GameObject& floor) {
  GameObject* roof = floor.CreateChild("Roof");
  roof->transform().localPosition = {0, kFloorHeight, 0};
  auto part = [&](const char* sprite, uint32_t rgb, float alpha, Vector2 size, Vector3 at,
                  Vector2 pivot = {0.5f, 0}) {
    GameObject* go = roof->CreateChild("RoofPart");
    go->transform().localPosition = at;
    Color color = Color::FromHex(rgb);
    color.a = alpha;
    auto* r = go->AddComponent<SpriteRenderer>(SpriteLibrary::Get(sprite), color, size);
    r->pivot = pivot;
  };
  constexpr float kSkyZ = 40.6f;
  constexpr float kRoofZ = 40.3f;
  constexpr float kParapetZ = 40.2f;  // behind every floor: a floor stacked on top hides the roof
  struct Star {
    float x, y, d;
  };
  constexpr Star kStars[] = {{-3.1f, 0.9f, 0.05f}, {-2.5f, 2.4f, 0.04f}, {-1.9f, 3.6f, 0.06f},
                             {-0.6f, 1.6f, 0.04f}, {-0.2f, 3.1f, 0.05f}, {0.5f, 2.2f, 0.04f},
                             {1.2f, 3.8f, 0.05f},  {1.5f, 1.3f, 0.04f},  {2.6f, 2.9f, 0.06f},
                             {3.2f, 1.8f, 0.04f},  {-3.3f, 4.2f, 0.04f}, {0.9f, 4.6f, 0.04f},
                             {-1.3f, 4.9f, 0.05f}, {2.9f, 4.4f, 0.05f},  {-2.8f, 1.5f, 0.03f}};
  for (const Star& st : kStars)
    part("circle", 0xffffff, 0.7f, {st.d, st.d}, {st.x, st.y, kSkyZ}, {0.5f, 0.5f});
  part("circle", 0xf4eec8, 0.04f, {1.0f, 1.0f}, {-1.4f, 2.7f, kSkyZ}, {0.5f, 0.5f});
  part("circle", 0xf4eec8, 1, {0.5f, 0.5f}, {-1.4f, 2.7f, kSkyZ - 0.01f}, {0.5f, 0.5f});
  part("circle", 0xe2dbb0, 1, {0.1f, 0.1f}, {-1.5f, 2.78f, kSkyZ - 0.02f}, {0.5f, 0.5f});
  part("circle", 0xe2dbb0, 1, {0.07f, 0.07f}, {-1.32f, 2.6f, kSkyZ - 0.02f}, {0.5f, 0.5f});

  // Water tank on legs, on the left.
  for (float x : {-2.55f, -1.95f}) part("square", 0x14171f, 1, {0.06f, 0.5f}, {x, 0.2f, kRoofZ});
  part("square", 0x14171f, 1, {0.8f, 0.06f}, {-2.25f, 0.45f, kRoofZ});
  part("square", 0x2a2f3b, 1, {0.8f, 0.75f}, {-2.25f, 0.7f, kRoofZ - 0.01f});
  part("square", 0x232733, 1, {0.8f, 0.05f}, {-2.25f, 0.95f, kRoofZ - 0.02f});
  part("square", 0x232733, 1, {0.8f, 0.05f}, {-2.25f, 1.2f, kRoofZ - 0.02f});
  part("triangle", 0x2a2f3b, 1, {0.9f, 0.3f}, {-2.25f, 1.45f, kRoofZ - 0.01f});
  // Roof unit with a fan grille, in the middle right.
  part("square", 0x2a2f3b, 1, {0.9f, 0.45f}, {0.95f, 0.2f, kRoofZ});
  part("circle", 0x1a1d26, 1, {0.3f, 0.3f}, {0.95f, 0.43f, kRoofZ - 0.01f}, {0.5f, 0.5f});
  // Antenna with a red light, on the right.
  part("square", 0x2a2f3b, 1, {0.05f, 1.9f}, {2.3f, 0.2f, kRoofZ});
  part("square", 0x2a2f3b, 1, {0.4f, 0.04f}, {2.3f, 1.5f, kRoofZ});
  part("square", 0x2a2f3b, 1, {0.28f, 0.04f}, {2.3f, 1.8f, kRoofZ});
  part("circle", 0xe0474c, 0.25f, {0.26f, 0.26f}, {2.3f, 2.12f, kRoofZ - 0.01f}, {0.5f, 0.5f});
  part("circle", 0xff5a5f, 1, {0.09f, 0.09f}, {2.3f, 2.12f, kRoofZ - 0.02f}, {0.5f, 0.5f});
  // The parapet along the roof's edge.
  part("square", 0x343946, 1, {kFloorWidth, 0.24f}, {0, 0, kParapetZ});
  part("square", 0x474d5c, 1, {kFloorWidth, 0.07f}, {0, 0.22f, kParapetZ - 0.01f});
}

enum class StageLook { Windows, Pillars, Rail };

std::unique_ptr<GameObject> BuildStage(const std::string& name, StageLook look) {
  EnsureFurnitureSprites();
  auto root = std::make_unique<GameObject>(name);
  auto* stage = root->AddComponent<StageController>();
  auto* spawner = root->AddComponent<StandartWaveController>();
  auto* customizer = root->AddComponent<StageCustumizer>();
  stage->mySpawnManager = spawner;
  stage->myCustomizer = customizer;
  stage->Height = kFloorHeight;

  stage->myBack = AddPart(*root, "Back", "square", Color::white(), {kFloorWidth, kFloorHeight},
                          {0, 0, kBackZ}, {0.5f, 0});
  // Every floor: a shadow under the ceiling and a skirting board along the floor.
  AddPart(*root, "Ceiling", "square", kShade, {kFloorWidth, 0.16f}, {0, kFloorHeight, kBackDetailZ + 0.05f},
          {0.5f, 1});
  AddPart(*root, "Skirting", "square", kDeepShade, {kFloorWidth, 0.1f}, {0, 0, kBackDetailZ + 0.05f},
          {0.5f, 0});
  switch (look) {
    case StageLook::Windows:
      NightWindow(*root, -1.05f, 1.75f, {0.6f, 1.1f}, false);
      NightWindow(*root, 1.05f, 1.75f, {0.6f, 1.1f}, true);
      break;
    case StageLook::Pillars:
      for (float x : {-1.3f, 1.3f}) {
        AddPart(*root, "Pillar", "square", kShade, {0.35f, kFloorHeight}, {x, 0, kBackDetailZ}, {0.5f, 0});
        AddPart(*root, "Pillar", "square", kLight, {0.06f, kFloorHeight},
                {x - 0.12f, 0, kBackDetailZ - 0.01f}, {0.5f, 0});
        AddPart(*root, "Pillar", "square", kShade, {0.47f, 0.12f},
                {x, kFloorHeight - 0.16f, kBackDetailZ - 0.02f}, {0.5f, 1});
        AddPart(*root, "Pillar", "square", kShade, {0.47f, 0.14f}, {x, 0.1f, kBackDetailZ - 0.02f},
                {0.5f, 0});
      }
      break;
    case StageLook::Rail:
      // Panelled lower wall under a chair rail, and a framed notice board high on the left.
      AddPart(*root, "Rail", "square", kShade, {kFloorWidth, 1.0f}, {0, 0, kBackDetailZ}, {0.5f, 0});
      AddPart(*root, "Rail", "square", kDeepShade, {kFloorWidth, 0.1f}, {0, 1.0f, kBackDetailZ - 0.01f});
      AddPart(*root, "Rail", "square", kLight, {kFloorWidth, 0.03f}, {0, 1.06f, kBackDetailZ - 0.02f});
      AddPart(*root, "Poster", "soft", Rgba(0x5a3d26), {0.62f, 0.48f}, {-1.0f, 2.05f, kBackDetailZ});
      AddPart(*root, "Poster", "square", Rgba(0xc9a06a), {0.52f, 0.38f},
              {-1.0f, 2.05f, kBackDetailZ - 0.01f});
      AddPart(*root, "Poster", "square", Rgba(0xf4f1e8), {0.16f, 0.2f},
              {-1.12f, 2.08f, kBackDetailZ - 0.02f});
      AddPart(*root, "Poster", "square", Rgba(0x8fc3e0), {0.18f, 0.14f},
              {-0.9f, 2.12f, kBackDetailZ - 0.02f});
      AddPart(*root, "Poster", "square", Rgba(0xf2d36b), {0.14f, 0.1f},
              {-0.92f, 1.95f, kBackDetailZ - 0.02f});
      break;
  }

  stage->myElavator = BuildElevator(*root);

  Sprite* stairs = StairsSprite();
  for (int side : {1, -1}) {
    GameObject* stair =
        Point(*root, side > 0 ? "RightStair" : "LeftStair", {static_cast<float>(side) * 3.0f, 0, kStairZ});
    stair->transform().localScale = {float(side), 1, 1};
    auto* steps =
        stair->AddComponent<SpriteRenderer>(stairs, Color::FromHex(0x3a3236), Vector2{1.2f, kFloorHeight});
    steps->pivot = {0.5f, 0};
    // A lit nose on each of the five steps (the sprite's treads are 0.24 wide and 0.6 apart), and a
    // darker stringer along the open side.
    for (int k = 1; k <= 5; ++k)
      AddPart(*stair, "Tread", "square", Rgba(0xffffff, 0.12f), {0.24f, 0.05f},
              {-0.6f + 0.24f * static_cast<float>(k - 1), 0.6f * static_cast<float>(k), -0.01f}, {0, 1});
    AddPart(*stair, "Stringer", "square", Rgba(0x000000, 0.18f), {0.05f, 0.6f}, {-0.6f, 0, -0.01f}, {0, 0});
    (side > 0 ? stage->RightStair : stage->LeftStair) = stair;
  }

  // The floor slab; shown when the floor is first active.
  SpriteRenderer* front = AddPart(*root, "Front", "square", Color::white(), {kFloorWidth + 0.4f, 0.3f},
                                  {0, 0, kFrontZ}, {0.5f, 1});
  front->gameObject()->SetActive(false);
  stage->myFront = front;

  // The player's root stands as high above the floor as on the ground floor where it is made.
  stage->PlayerStandPosition = Point(*root, "PlayerStandPosition", {0, PlayerCreator::kStartPosition.y, 0});
  stage->InstantiatePosition = Point(*root, "InstantiatePosition", {kEntryX, 0, 0});
  customizer->EnvParent = Point(*root, "Env", {0, 0, kEnvZ});
  AddRoof(*root);
  return root;
}

constexpr Vector2 kBottom{0.5f, 0};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kHanging{0.5f, 1};
// Soft contact shadows under standing pieces and behind wall pieces.
constexpr uint32_t kBlack = 0x000000;

// One sprite of a decoration; later parts of a decoration lie in front.
struct DecoPart {
  const char* sprite;  // SpriteLibrary name
  uint32_t rgb;        // 0xRRGGBB
  float alpha = 1;
  Vector2 size;             // units
  Vector2 at;               // local position, units
  Vector2 pivot = kCentre;  // the point of the sprite placed at `at`, 0..1 of its size
  float rotation = 0;       // degrees
};

std::unique_ptr<GameObject> BuildDecoration(const std::string& name, std::span<const DecoPart> parts) {
  EnsureFurnitureSprites();
  auto root = std::make_unique<GameObject>(name);
  float z = 0;
  for (const DecoPart& p : parts) {
    SpriteRenderer* r =
        AddPart(*root, name + "_part", p.sprite, Rgba(p.rgb, p.alpha), p.size, {p.at.x, p.at.y, z}, p.pivot);
    r->transform().localRotation = p.rotation;
    z -= 0.01f;
  }
  return root;
}

// The decorations, each part on its line (column widths beyond the usual, so a row reads as one piece).
// clang-format off
// Bottom row: standing on the floor (y 0 is the floor surface).
constexpr DecoPart kSofa[] = {
    {.sprite = "circle", .rgb = kBlack, .alpha = 0.22f, .size = {1.45f, 0.14f}, .at = {0, 0}},
    {.sprite = "soft", .rgb = 0x2f5560, .size = {1.12f, 0.5f}, .at = {0, 0.2f}, .pivot = kBottom},
    {.sprite = "soft", .rgb = 0x457a87, .size = {0.5f, 0.36f}, .at = {-0.27f, 0.3f}, .pivot = kBottom},
    {.sprite = "soft", .rgb = 0x457a87, .size = {0.5f, 0.36f}, .at = {0.27f, 0.3f}, .pivot = kBottom},
    {.sprite = "soft", .rgb = 0x3a6874, .size = {1.2f, 0.24f}, .at = {0, 0.07f}, .pivot = kBottom},
    {.sprite = "soft", .rgb = 0x5290a0, .size = {0.52f, 0.12f}, .at = {-0.27f, 0.25f}, .pivot = kBottom},
    {.sprite = "soft", .rgb = 0x5290a0, .size = {0.52f, 0.12f}, .at = {0.27f, 0.25f}, .pivot = kBottom},
    {.sprite = "soft", .rgb = 0x2f5560, .size = {0.2f, 0.42f}, .at = {-0.6f, 0.07f}, .pivot = kBottom},
    {.sprite = "soft", .rgb = 0x2f5560, .size = {0.2f, 0.42f}, .at = {0.6f, 0.07f}, .pivot = kBottom},
    {.sprite = "square", .rgb = 0x2a1d14, .size = {0.07f, 0.08f}, .at = {-0.55f, 0}, .pivot = kBottom},
    {.sprite = "square", .rgb = 0x2a1d14, .size = {0.07f, 0.08f}, .at = {0.55f, 0}, .pivot = kBottom},
    {.sprite = "soft", .rgb = 0xe6d3a8, .size = {0.2f, 0.18f}, .at = {0.3f, 0.32f}, .pivot = kBottom, .rotation = -12},
};
constexpr DecoPart kPlant[] = {
    {.sprite = "circle", .rgb = kBlack, .alpha = 0.22f, .size = {0.55f, 0.1f}, .at = {0, 0}},
    {.sprite = "leaf", .rgb = 0x2e7a3c, .size = {0.2f, 0.55f}, .at = {0, 0.36f}, .pivot = kBottom, .rotation = 38},
    {.sprite = "leaf", .rgb = 0x2e7a3c, .size = {0.2f, 0.55f}, .at = {0, 0.36f}, .pivot = kBottom, .rotation = -38},
    {.sprite = "leaf", .rgb = 0x3f9a4f, .size = {0.2f, 0.62f}, .at = {0, 0.36f}, .pivot = kBottom, .rotation = 18},
    {.sprite = "leaf", .rgb = 0x3f9a4f, .size = {0.2f, 0.62f}, .at = {0, 0.36f}, .pivot = kBottom, .rotation = -18},
    {.sprite = "leaf", .rgb = 0x4fb25e, .size = {0.18f, 0.66f}, .at = {0, 0.36f}, .pivot = kBottom},
    {.sprite = "pot", .rgb = 0xb8653a, .size = {0.4f, 0.36f}, .at = {0, 0}, .pivot = kBottom},
    {.sprite = "soft", .rgb = 0xcf7a4b, .size = {0.46f, 0.08f}, .at = {0, 0.31f}, .pivot = kBottom},
    {.sprite = "square", .rgb = 0x000000, .alpha = 0.14f, .size = {0.06f, 0.28f}, .at = {-0.1f, 0.02f}, .pivot = kBottom},
};
constexpr DecoPart kCrate[] = {
    {.sprite = "circle", .rgb = kBlack, .alpha = 0.22f, .size = {0.85f, 0.1f}, .at = {0, 0}},
    {.sprite = "square", .rgb = 0x7a5a2a, .size = {0.7f, 0.7f}, .at = {0, 0}, .pivot = kBottom},
    {.sprite = "square", .rgb = 0xb08848, .size = {0.56f, 0.56f}, .at = {0, 0.07f}, .pivot = kBottom},
    {.sprite = "square", .rgb = 0x9a7436, .size = {0.56f, 0.02f}, .at = {0, 0.25f}},
    {.sprite = "square", .rgb = 0x9a7436, .size = {0.56f, 0.02f}, .at = {0, 0.45f}},
    {.sprite = "square", .rgb = 0x7a5a2a, .size = {0.1f, 0.78f}, .at = {0, 0.35f}, .rotation = 45},
    {.sprite = "circle", .rgb = 0x4a3518, .size = {0.04f, 0.04f}, .at = {-0.3f, 0.04f}},
    {.sprite = "circle", .rgb = 0x4a3518, .size = {0.04f, 0.04f}, .at = {0.3f, 0.04f}},
    {.sprite = "circle", .rgb = 0x4a3518, .size = {0.04f, 0.04f}, .at = {-0.3f, 0.66f}},
    {.sprite = "circle", .rgb = 0x4a3518, .size = {0.04f, 0.04f}, .at = {0.3f, 0.66f}},
};
constexpr DecoPart kBarrel[] = {
    {.sprite = "circle", .rgb = kBlack, .alpha = 0.22f, .size = {0.7f, 0.1f}, .at = {0, 0}},
    {.sprite = "soft", .rgb = 0x4e6a82, .size = {0.56f, 0.8f}, .at = {0, 0}, .pivot = kBottom},
    {.sprite = "soft", .rgb = 0x5d7c96, .size = {0.36f, 0.8f}, .at = {0, 0}, .pivot = kBottom},
    {.sprite = "square", .rgb = 0xffffff, .alpha = 0.18f, .size = {0.06f, 0.72f}, .at = {-0.1f, 0.04f}, .pivot = kBottom},
    {.sprite = "square", .rgb = 0x33465a, .size = {0.58f, 0.06f}, .at = {0, 0.2f}},
    {.sprite = "square", .rgb = 0x33465a, .size = {0.58f, 0.06f}, .at = {0, 0.6f}},
    {.sprite = "soft", .rgb = 0x33465a, .size = {0.6f, 0.06f}, .at = {0, 0.8f}, .pivot = kHanging},
    {.sprite = "square", .rgb = 0xf2b84b, .size = {0.16f, 0.14f}, .at = {0.02f, 0.4f}},
    {.sprite = "triangle", .rgb = 0x33465a, .size = {0.1f, 0.08f}, .at = {0.02f, 0.4f}},
};
// Middle row: on the wall, centred at half height.
constexpr DecoPart kPainting[] = {
    {.sprite = "square", .rgb = kBlack, .alpha = 0.2f, .size = {0.92f, 0.7f}, .at = {0.04f, -0.04f}},
    {.sprite = "square", .rgb = 0x8a6232, .size = {0.92f, 0.7f}, .at = {0, 0}},
    {.sprite = "square", .rgb = 0xc69a55, .size = {0.82f, 0.6f}, .at = {0, 0}},
    {.sprite = "square", .rgb = 0x9cc9e4, .size = {0.7f, 0.48f}, .at = {0, 0}},
    {.sprite = "circle", .rgb = 0xfff1b0, .size = {0.12f, 0.12f}, .at = {0.2f, 0.12f}},
    {.sprite = "triangle", .rgb = 0x5c7f99, .size = {0.42f, 0.3f}, .at = {-0.14f, -0.24f}, .pivot = kBottom},
    {.sprite = "triangle", .rgb = 0x46698a, .size = {0.36f, 0.22f}, .at = {0.14f, -0.24f}, .pivot = kBottom},
    {.sprite = "square", .rgb = 0x5f9a4e, .size = {0.7f, 0.1f}, .at = {0, -0.24f}, .pivot = kBottom},
};
constexpr DecoPart kClock[] = {
    {.sprite = "circle", .rgb = kBlack, .alpha = 0.2f, .size = {0.54f, 0.54f}, .at = {0.03f, -0.03f}},
    {.sprite = "circle", .rgb = 0x5a3d26, .size = {0.54f, 0.54f}, .at = {0, 0}},
    {.sprite = "circle", .rgb = 0xf6f1e4, .size = {0.44f, 0.44f}, .at = {0, 0}},
    {.sprite = "square", .rgb = 0x333333, .size = {0.03f, 0.06f}, .at = {0, 0.18f}},
    {.sprite = "square", .rgb = 0x333333, .size = {0.03f, 0.06f}, .at = {0, -0.18f}},
    {.sprite = "square", .rgb = 0x333333, .size = {0.06f, 0.03f}, .at = {0.18f, 0}},
    {.sprite = "square", .rgb = 0x333333, .size = {0.06f, 0.03f}, .at = {-0.18f, 0}},
    {.sprite = "square", .rgb = 0x333333, .size = {0.035f, 0.11f}, .at = {0, 0}, .pivot = kBottom, .rotation = -60},
    {.sprite = "square", .rgb = 0x333333, .size = {0.025f, 0.17f}, .at = {0, 0}, .pivot = kBottom, .rotation = 20},
    {.sprite = "circle", .rgb = 0xc0392b, .size = {0.05f, 0.05f}, .at = {0, 0}},
};
constexpr DecoPart kShelf[] = {
    {.sprite = "square", .rgb = kBlack, .alpha = 0.2f, .size = {1.04f, 0.06f}, .at = {0.03f, -0.07f}},
    {.sprite = "triangle", .rgb = 0x4a3320, .size = {0.1f, 0.14f}, .at = {-0.36f, -0.04f}, .pivot = kBottom, .rotation = 180},
    {.sprite = "triangle", .rgb = 0x4a3320, .size = {0.1f, 0.14f}, .at = {0.36f, -0.04f}, .pivot = kBottom, .rotation = 180},
    {.sprite = "square", .rgb = 0x3a63a8, .size = {0.1f, 0.32f}, .at = {-0.4f, 0.04f}, .pivot = kBottom},
    {.sprite = "square", .rgb = 0xa8433a, .size = {0.12f, 0.27f}, .at = {-0.29f, 0.04f}, .pivot = kBottom},
    {.sprite = "square", .rgb = 0xd8a93a, .size = {0.09f, 0.34f}, .at = {-0.185f, 0.04f}, .pivot = kBottom},
    {.sprite = "square", .rgb = 0x4f8a5a, .size = {0.1f, 0.3f}, .at = {-0.03f, 0.05f}, .pivot = kBottom, .rotation = -16},
    {.sprite = "square", .rgb = 0xffffff, .alpha = 0.35f, .size = {0.1f, 0.03f}, .at = {-0.4f, 0.26f}},
    {.sprite = "square", .rgb = 0xffffff, .alpha = 0.35f, .size = {0.12f, 0.03f}, .at = {-0.29f, 0.22f}},
    {.sprite = "pot", .rgb = 0xcf7a4b, .size = {0.16f, 0.14f}, .at = {0.3f, 0.04f}, .pivot = kBottom},
    {.sprite = "leaf", .rgb = 0x3f9a4f, .size = {0.08f, 0.2f}, .at = {0.27f, 0.17f}, .pivot = kBottom, .rotation = 25},
    {.sprite = "leaf", .rgb = 0x4fb25e, .size = {0.08f, 0.22f}, .at = {0.32f, 0.17f}, .pivot = kBottom, .rotation = -20},
    {.sprite = "square", .rgb = 0x6b4a2b, .size = {1.04f, 0.08f}, .at = {0, 0}},
};
constexpr DecoPart kWindow[] = {
    {.sprite = "soft", .rgb = 0xe8e4dc, .size = {0.86f, 0.96f}, .at = {0, 0}},
    {.sprite = "square", .rgb = 0x1b2444, .size = {0.74f, 0.84f}, .at = {0, 0}},
    {.sprite = "square", .rgb = 0x2a3766, .size = {0.74f, 0.34f}, .at = {0, -0.25f}},
    {.sprite = "circle", .rgb = 0xf4eec8, .size = {0.18f, 0.18f}, .at = {0.18f, 0.22f}},
    {.sprite = "circle", .rgb = 0x1b2444, .size = {0.15f, 0.15f}, .at = {0.23f, 0.26f}},
    {.sprite = "circle", .rgb = 0xffffff, .alpha = 0.85f, .size = {0.035f, 0.035f}, .at = {-0.24f, 0.3f}},
    {.sprite = "circle", .rgb = 0xffffff, .alpha = 0.85f, .size = {0.03f, 0.03f}, .at = {-0.1f, 0.14f}},
    {.sprite = "circle", .rgb = 0xffffff, .alpha = 0.85f, .size = {0.035f, 0.035f}, .at = {0.26f, -0.04f}},
    {.sprite = "circle", .rgb = 0xffffff, .alpha = 0.85f, .size = {0.03f, 0.03f}, .at = {-0.28f, 0.02f}},
    {.sprite = "square", .rgb = 0x111733, .size = {0.2f, 0.28f}, .at = {-0.22f, -0.42f}, .pivot = kBottom},
    {.sprite = "square", .rgb = 0x111733, .size = {0.16f, 0.18f}, .at = {0.2f, -0.42f}, .pivot = kBottom},
    {.sprite = "square", .rgb = 0xf2d36b, .alpha = 0.8f, .size = {0.03f, 0.03f}, .at = {-0.25f, -0.22f}},
    {.sprite = "square", .rgb = 0xf2d36b, .alpha = 0.8f, .size = {0.03f, 0.03f}, .at = {-0.19f, -0.3f}},
    {.sprite = "square", .rgb = 0xe8e4dc, .size = {0.05f, 0.84f}, .at = {0, 0}},
    {.sprite = "square", .rgb = 0xe8e4dc, .size = {0.74f, 0.05f}, .at = {0, 0.08f}},
    {.sprite = "soft", .rgb = 0xd4cfc4, .size = {1.0f, 0.08f}, .at = {0, -0.5f}},
    {.sprite = "square", .rgb = 0x4a3320, .size = {1.04f, 0.035f}, .at = {0, 0.52f}},
    {.sprite = "soft", .rgb = 0x9c3f38, .size = {0.16f, 0.98f}, .at = {-0.43f, 0.52f}, .pivot = kHanging},
    {.sprite = "soft", .rgb = 0x9c3f38, .size = {0.16f, 0.98f}, .at = {0.43f, 0.52f}, .pivot = kHanging},
    {.sprite = "square", .rgb = 0x000000, .alpha = 0.16f, .size = {0.03f, 0.98f}, .at = {-0.4f, 0.52f}, .pivot = kHanging},
    {.sprite = "square", .rgb = 0x000000, .alpha = 0.16f, .size = {0.03f, 0.98f}, .at = {0.46f, 0.52f}, .pivot = kHanging},
};
// Top row: hanging from the ceiling, which is 0.538 above the row.
constexpr DecoPart kLamp[] = {
    {.sprite = "shade", .rgb = 0xffe39a, .alpha = 0.14f, .size = {1.0f, 1.3f}, .at = {0, 0.1f}, .pivot = kHanging},
    {.sprite = "square", .rgb = 0x333333, .size = {0.025f, 0.34f}, .at = {0, 0.54f}, .pivot = kHanging},
    {.sprite = "soft", .rgb = 0x333333, .size = {0.12f, 0.05f}, .at = {0, 0.54f}, .pivot = kHanging},
    {.sprite = "circle", .rgb = 0xfff4c8, .size = {0.16f, 0.16f}, .at = {0, 0.0f}},
    {.sprite = "shade", .rgb = 0xe2a23a, .size = {0.5f, 0.3f}, .at = {0, 0.2f}, .pivot = kHanging},
    {.sprite = "square", .rgb = 0xffffff, .alpha = 0.2f, .size = {0.28f, 0.04f}, .at = {0, 0.15f}},
};
constexpr DecoPart kVent[] = {
    {.sprite = "square", .rgb = kBlack, .alpha = 0.16f, .size = {0.8f, 0.3f}, .at = {0.03f, 0.53f}, .pivot = kHanging},
    {.sprite = "soft", .rgb = 0x8d949e, .size = {0.78f, 0.28f}, .at = {0, 0.54f}, .pivot = kHanging},
    {.sprite = "square", .rgb = 0x4a4f57, .size = {0.66f, 0.18f}, .at = {0, 0.35f}},
    {.sprite = "square", .rgb = 0x9aa1ab, .size = {0.66f, 0.025f}, .at = {0, 0.41f}},
    {.sprite = "square", .rgb = 0x9aa1ab, .size = {0.66f, 0.025f}, .at = {0, 0.35f}},
    {.sprite = "square", .rgb = 0x9aa1ab, .size = {0.66f, 0.025f}, .at = {0, 0.29f}},
    {.sprite = "circle", .rgb = 0x5a6068, .size = {0.035f, 0.035f}, .at = {-0.35f, 0.47f}},
    {.sprite = "circle", .rgb = 0x5a6068, .size = {0.035f, 0.035f}, .at = {0.35f, 0.47f}},
};
constexpr DecoPart kFan[] = {
    {.sprite = "square", .rgb = 0x333333, .size = {0.035f, 0.32f}, .at = {0, 0.54f}, .pivot = kHanging},
    {.sprite = "soft", .rgb = 0x6b4a2b, .size = {0.62f, 0.05f}, .at = {-0.33f, 0.2f}, .rotation = -6},
    {.sprite = "soft", .rgb = 0x6b4a2b, .size = {0.62f, 0.05f}, .at = {0.33f, 0.2f}, .rotation = 6},
    {.sprite = "soft", .rgb = 0x555b63, .size = {0.2f, 0.12f}, .at = {0, 0.22f}},
    {.sprite = "circle", .rgb = 0xfff1b0, .size = {0.1f, 0.1f}, .at = {0, 0.15f}},
};
// clang-format on

// A decoration template: its name (the content's decoration lists name it) and its parts.
struct Decoration {
  const char* name;
  std::span<const DecoPart> parts;
};

constexpr Decoration kDecorations[] = {
    {.name = "DecoSofa", .parts = kSofa},         {.name = "DecoPlant", .parts = kPlant},
    {.name = "DecoCrate", .parts = kCrate},       {.name = "DecoBarrel", .parts = kBarrel},
    {.name = "DecoPainting", .parts = kPainting}, {.name = "DecoClock", .parts = kClock},
    {.name = "DecoShelf", .parts = kShelf},       {.name = "DecoWindow", .parts = kWindow},
    {.name = "DecoLamp", .parts = kLamp},         {.name = "DecoVent", .parts = kVent},
    {.name = "DecoFan", .parts = kFan},
};
}  // namespace

void RegisterLevelTemplates(TemplateRegistry& registry) {
  registry.Register("StageA", [] { return BuildStage("StageA", StageLook::Windows); });
  registry.Register("StageB", [] { return BuildStage("StageB", StageLook::Pillars); });
  registry.Register("StageC", [] { return BuildStage("StageC", StageLook::Rail); });
  for (const Decoration& decoration : kDecorations)
    registry.Register(decoration.name,
                      [decoration] { return BuildDecoration(decoration.name, decoration.parts); });
}
