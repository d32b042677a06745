#include "scenes/LevelTemplates.h"

#include <memory>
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

Sprite* StairsSprite() {
  if (!SpriteLibrary::Has("stairs"))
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
  return SpriteLibrary::Get("stairs");
}

SpriteRenderer* Part(GameObject& parent, const std::string& name, std::string_view sprite, Color color,
                     Vector2 size, Vector3 position, Vector2 pivot = {0.5f, 0.5f}) {
  GameObject* child = parent.CreateChild(name);
  child->transform().localPosition = position;
  auto* renderer = child->AddComponent<SpriteRenderer>(SpriteLibrary::Get(sprite), color, size);
  renderer->pivot = pivot;
  return renderer;
}

GameObject* Point(GameObject& parent, const std::string& name, Vector3 position) {
  GameObject* child = parent.CreateChild(name);
  child->transform().localPosition = position;
  return child;
}

enum class StageLook { Windows, Pillars, Rail };

std::unique_ptr<GameObject> BuildStage(const std::string& name, StageLook look) {
  auto root = std::make_unique<GameObject>(name);
  auto* stage = root->AddComponent<StageController>();
  auto* spawner = root->AddComponent<StandartWaveController>();
  auto* customizer = root->AddComponent<StageCustumizer>();
  stage->mySpawnManager = spawner;
  stage->myCustomizer = customizer;
  stage->Height = kFloorHeight;

  stage->myBack =
      Part(*root, "Back", "square", Color::white(), {kFloorWidth, kFloorHeight}, {0, 0, kBackZ}, {0.5f, 0});
  const Color light{1, 1, 1, 0.18f};
  const Color shade{0, 0, 0, 0.14f};
  switch (look) {
    case StageLook::Windows:
      for (float x : {-2.0f, 2.0f})
        Part(*root, "Window", "rounded", light, {1.1f, 1.2f}, {x, 1.55f, kBackDetailZ});
      break;
    case StageLook::Pillars:
      for (float x : {-1.3f, 1.3f})
        Part(*root, "Pillar", "square", shade, {0.35f, kFloorHeight}, {x, 0, kBackDetailZ}, {0.5f, 0});
      break;
    case StageLook::Rail:
      Part(*root, "Rail", "square", shade, {kFloorWidth, 0.1f}, {0, 1.0f, kBackDetailZ});
      Part(*root, "Poster", "rounded", light, {0.7f, 0.9f}, {-1.9f, 1.7f, kBackDetailZ});
      break;
  }

  GameObject* elevator = Point(*root, "Elevator", {0, 0, 0});
  Part(*elevator, "Door", "rounded", Color::FromHex(0x2b3040), {0.95f, 1.75f}, {0, 0, kElevatorZ}, {0.5f, 0});
  auto* lamp = elevator->AddComponent<Elevator>();
  lamp->Light =
      Part(*elevator, "Light", "circle", lamp->OffLight, {0.2f, 0.2f}, {0, 1.97f, kElevatorZ - 0.1f});
  stage->myElavator = lamp;

  Sprite* stairs = StairsSprite();
  for (int side : {1, -1}) {
    GameObject* stair = Point(*root, side > 0 ? "RightStair" : "LeftStair", {side * 3.0f, 0, kStairZ});
    stair->transform().localScale = {float(side), 1, 1};
    auto* steps =
        stair->AddComponent<SpriteRenderer>(stairs, Color::FromHex(0x3a3236), Vector2{1.2f, kFloorHeight});
    steps->pivot = {0.5f, 0};
    (side > 0 ? stage->RightStair : stage->LeftStair) = stair;
  }

  // The floor slab; shown when the floor is first active.
  SpriteRenderer* front =
      Part(*root, "Front", "square", Color::white(), {kFloorWidth + 0.4f, 0.3f}, {0, 0, kFrontZ}, {0.5f, 1});
  front->gameObject()->SetActive(false);
  stage->myFront = front;

  // The player's root stands as high above the floor as on the ground floor where it is made.
  stage->PlayerStandPosition = Point(*root, "PlayerStandPosition", {0, PlayerCreator::kStartPosition.y, 0});
  stage->InstantiatePosition = Point(*root, "InstantiatePosition", {kEntryX, 0, 0});
  customizer->EnvParent = Point(*root, "Env", {0, 0, kEnvZ});
  return root;
}

// A decoration: parts are (sprite, colour, size, local position, pivot); later parts lie in front.
struct DecoPart {
  const char* sprite;
  uint32_t rgb;
  float alpha;
  Vector2 size;
  Vector2 position;
  Vector2 pivot;
};

std::unique_ptr<GameObject> BuildDecoration(const std::string& name, const std::vector<DecoPart>& parts) {
  auto root = std::make_unique<GameObject>(name);
  float z = 0;
  for (const DecoPart& p : parts) {
    Color color = Color::FromHex(p.rgb);
    color.a = p.alpha;
    Part(*root, name + "_part", p.sprite, color, p.size, {p.position.x, p.position.y, z}, p.pivot);
    z -= 0.01f;
  }
  return root;
}

constexpr Vector2 kBottom{0.5f, 0};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kHanging{0.5f, 1};

void RegisterDecoration(TemplateRegistry& registry, const std::string& name, std::vector<DecoPart> parts) {
  registry.Register(name, [name, parts] { return BuildDecoration(name, parts); });
}

}  // namespace

void RegisterLevelTemplates(TemplateRegistry& registry) {
  registry.Register("StageA", [] { return BuildStage("StageA", StageLook::Windows); });
  registry.Register("StageB", [] { return BuildStage("StageB", StageLook::Pillars); });
  registry.Register("StageC", [] { return BuildStage("StageC", StageLook::Rail); });

  // Bottom row: standing on the floor.
  RegisterDecoration(registry, "DecoSofa",
                     {{"rounded", 0x7a3434, 1, {1.2f, 0.5f}, {0, 0.3f}, kBottom},
                      {"rounded", 0x8b3a3a, 1, {1.0f, 0.3f}, {0, 0}, kBottom}});
  RegisterDecoration(registry, "DecoPlant",
                     {{"circle", 0x3f8f4a, 1, {0.6f, 0.75f}, {0, 0.75f}, kCentre},
                      {"square", 0x8a5a3b, 1, {0.35f, 0.4f}, {0, 0}, kBottom}});
  RegisterDecoration(registry, "DecoCrate",
                     {{"square", 0xa0783c, 1, {0.65f, 0.65f}, {0, 0}, kBottom},
                      {"square", 0x7a5a2a, 1, {0.65f, 0.08f}, {0, 0.32f}, kCentre}});
  RegisterDecoration(registry, "DecoBarrel",
                     {{"rounded", 0x5b6b7a, 1, {0.5f, 0.8f}, {0, 0}, kBottom},
                      {"square", 0x3d4854, 1, {0.52f, 0.06f}, {0, 0.25f}, kCentre},
                      {"square", 0x3d4854, 1, {0.52f, 0.06f}, {0, 0.55f}, kCentre}});
  // Middle row: on the wall at half height.
  RegisterDecoration(registry, "DecoPainting",
                     {{"square", 0x6b4a2b, 1, {0.9f, 0.65f}, {0, 0}, kCentre},
                      {"square", 0xd9c27a, 1, {0.74f, 0.5f}, {0, 0}, kCentre},
                      {"triangle", 0x4a7a5a, 1, {0.5f, 0.3f}, {0.05f, -0.08f}, kCentre}});
  RegisterDecoration(registry, "DecoClock",
                     {{"circle", 0xeeeeee, 1, {0.45f, 0.45f}, {0, 0}, kCentre},
                      {"ring", 0x333333, 1, {0.45f, 0.45f}, {0, 0}, kCentre},
                      {"square", 0x333333, 1, {0.04f, 0.16f}, {0, 0}, kBottom}});
  RegisterDecoration(registry, "DecoShelf",
                     {{"square", 0x6b4a2b, 1, {1.0f, 0.08f}, {0, 0}, kCentre},
                      {"square", 0x3a63a8, 1, {0.12f, 0.3f}, {-0.3f, 0.04f}, kBottom},
                      {"square", 0xa8433a, 1, {0.12f, 0.26f}, {-0.15f, 0.04f}, kBottom},
                      {"square", 0xb08a2e, 1, {0.12f, 0.32f}, {0.0f, 0.04f}, kBottom}});
  RegisterDecoration(registry, "DecoWindow",
                     {{"square", 0x9fc6e0, 0.85f, {0.8f, 0.9f}, {0, 0}, kCentre},
                      {"square", 0x4a4a55, 1, {0.06f, 0.9f}, {0, 0}, kCentre},
                      {"square", 0x4a4a55, 1, {0.8f, 0.06f}, {0, 0}, kCentre}});
  // Top row: hanging from the ceiling.
  RegisterDecoration(registry, "DecoLamp",
                     {{"square", 0x333333, 1, {0.03f, 0.35f}, {0, 0.55f}, kHanging},
                      {"triangle", 0xf2b84b, 1, {0.5f, 0.3f}, {0, 0.2f}, kHanging}});
  RegisterDecoration(registry, "DecoVent",
                     {{"square", 0x777777, 1, {0.7f, 0.25f}, {0, 0.3f}, kHanging},
                      {"square", 0x555555, 1, {0.6f, 0.04f}, {0, 0.18f}, kCentre}});
  RegisterDecoration(registry, "DecoFan",
                     {{"square", 0x333333, 1, {0.04f, 0.3f}, {0, 0.55f}, kHanging},
                      {"star", 0x8899aa, 1, {0.7f, 0.22f}, {0, 0.2f}, kCentre}});
}
