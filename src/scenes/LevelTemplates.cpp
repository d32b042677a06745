#include "scenes/LevelTemplates.h"
#include "scenes/SpriteParts.h"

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

// Depths (larger is farther). The climbing player is at 25, enemies and the standing player at 0; the
// wall details of stages.json at 39.8 and nearer.
constexpr float kBackZ = 40;
// The elevator's layers run from 39.62 (its shadow) to 39.4 (the lamp), in front of the wall
// details and well behind the stairs.
constexpr float kElevatorZ = 39.5f;
constexpr float kEnvZ = 29;  // decorations sit at kEnvZ + StageCustumizer::InstZ
// Farther than the climbing player at 25, so the player is drawn over the steps.
constexpr float kStairZ = 30;
// Nearer than the enemies and the standing player at 0, so the floor slab covers whatever reaches
// below the floor surface.
constexpr float kFrontZ = -1;

// Floors are centred on x 0, so their edges are at -3.6 and 3.6. The stairs, 1.2 wide and centred
// 3.0 from the middle, end exactly there.
constexpr float kFloorWidth = 7.2f;
// Sets the wall, the stairs, the base of the roof and StageController::Height together. The stair
// treads use a literal 0.6, a fifth of this value, and the heights of windows and posters are
// literals too, so a change here has to be carried over to them.
constexpr float kFloorHeight = 3;
// Enemies enter just outside the 7.2-unit-wide view.
constexpr float kEntryX = 4.2f;

// Shapes of the furniture. Sprites stretch as a whole, so "soft" keeps its corners small relative to
// the piece (the library's "rounded" turns into a capsule when stretched tall or wide).
void EnsureFurnitureSprites() {
  // The leaf is added last, so finding it means the other four shapes are there too and repeated
  // calls end here. Keep it last, or change the name tested along with the order.
  if (SpriteLibrary::Has("leaf")) return;
  // Points are fractions of the sprite, with y up. The outline runs along the base, up the right
  // side and back down in five steps of 0.2, so the stair rises to the right: it is 0.2 high at
  // the left end and full height from x 0.8 on.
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
  // The radius is 18 of 128 pixels, about 14% of each side, and it stretches with the piece: on a
  // part 1.2 by 0.24 the corner comes out about 0.17 wide and 0.03 high.
  SpriteLibrary::Add(Sprite::RoundedRectangle("soft", 128, 128, 18));
  // Narrow at the top: lamp shades. Narrow at the bottom: flower pots.
  SpriteLibrary::Add(Sprite::Polygon("shade", {{0.28f, 1}, {0.72f, 1}, {1, 0}, {0, 0}}, 128, 96));
  // The base spans 0.18 to 0.82, which is 64% of the rim, so a pot 0.4 wide stands on about 0.26.
  SpriteLibrary::Add(Sprite::Polygon("pot", {{0, 1}, {1, 1}, {0.82f, 0}, {0.18f, 0}}, 96, 96));
  // A leaf pointing up, widest a third of the way up.
  SpriteLibrary::Add(Sprite::Polygon(
      "leaf", {{0.5f, 0}, {0.9f, 0.3f}, {0.85f, 0.6f}, {0.5f, 1}, {0.15f, 0.6f}, {0.1f, 0.3f}}, 64, 128));
}

// Registers the shapes before the lookup, so the result does not depend on which builder ran
// first.
Sprite* StairsSprite() {
  EnsureFurnitureSprites();
  return SpriteLibrary::Get("stairs");
}

using sprite_parts::AddLookParts;

// Makes a child without a sprite, used as a position marker or as the group that holds other
// parts. The position is relative to the parent, so the marker moves along with its floor.
GameObject* Point(GameObject& parent, const std::string& name, Vector3 position) {
  GameObject* child = parent.CreateChild(name);
  child->transform().localPosition = position;
  return child;
}

// The elevator: its dressing (frame, sliding leaves, indicator plate, call button) from stages.json,
// then the lamp on the indicator plate.
Elevator* BuildElevator(GameObject& root, const LookContent::Stages& looks) {
  GameObject* elevator = Point(root, "Elevator", {0, 0, 0});
  AddLookParts(*elevator, looks.Elevator);
  auto* lamp = elevator->AddComponent<Elevator>();
  lamp->Light = sprite_parts::AddPart(*elevator, "Light", "circle", lamp->OffLight, {0.2f, 0.2f},
                                      {0, 1.97f, kElevatorZ - 0.1f});
  return lamp;
}

// A floor: the wall (tinted by the customizer), the shared wall rows and the floor's own
// (stages.json), the elevator, the stairs, the floor slab, the points the level reads, and the roof
// above it (behind the walls: the floor stacked on top hides it, so only the topmost floor shows its
// roof).
std::unique_ptr<GameObject> BuildStage(const LookContent::Stages& looks,
                                       const LookContent::StageLayout& layout) {
  EnsureFurnitureSprites();
  auto root = std::make_unique<GameObject>(layout.name);
  auto* stage = root->AddComponent<StageController>();
  auto* spawner = root->AddComponent<StandartWaveController>();
  auto* customizer = root->AddComponent<StageCustumizer>();
  stage->mySpawnManager = spawner;
  stage->myCustomizer = customizer;
  stage->Height = kFloorHeight;

  stage->myBack = sprite_parts::AddPart(*root, "Back", "square", Color::white(), {kFloorWidth, kFloorHeight},
                                        {0, 0, kBackZ}, {0.5f, 0});
  AddLookParts(*root, looks.Wall);
  AddLookParts(*root, layout.wall);

  stage->myElavator = BuildElevator(*root, looks);

  Sprite* stairs = StairsSprite();
  for (int side : {1, -1}) {
    GameObject* stair =
        Point(*root, side > 0 ? "RightStair" : "LeftStair", {static_cast<float>(side) * 3.0f, 0, kStairZ});
    stair->transform().localScale = {float(side), 1, 1};
    auto* steps =
        stair->AddComponent<SpriteRenderer>(stairs, Color::FromHex(0x3a3236), Vector2{1.2f, kFloorHeight});
    steps->pivot = {0.5f, 0};
    AddLookParts(*stair, looks.Stair);
    (side > 0 ? stage->RightStair : stage->LeftStair) = stair;
  }

  // The floor slab; shown when the floor is first active.
  SpriteRenderer* front = sprite_parts::AddPart(*root, "Front", "square", Color::white(),
                                                {kFloorWidth + 0.4f, 0.3f}, {0, 0, kFrontZ}, {0.5f, 1});
  front->gameObject()->SetActive(false);
  stage->myFront = front;

  // The player's root stands as high above the floor as on the ground floor where it is made.
  stage->PlayerStandPosition = Point(*root, "PlayerStandPosition", {0, PlayerCreator::kStartPosition.y, 0});
  stage->InstantiatePosition = Point(*root, "InstantiatePosition", {kEntryX, 0, 0});
  customizer->EnvParent = Point(*root, "Env", {0, 0, kEnvZ});
  GameObject* roof = Point(*root, "Roof", {0, kFloorHeight, 0});
  AddLookParts(*roof, looks.Roof);
  return root;
}

// A decoration: its parts in row order, each a little nearer than the one before.
std::unique_ptr<GameObject> BuildDecoration(const LookContent::Decoration& decoration) {
  EnsureFurnitureSprites();
  auto root = std::make_unique<GameObject>(decoration.name);
  float z = 0;
  for (const LookContent::Part& part : decoration.parts) {
    sprite_parts::AddLookPart(*root, decoration.name + "_part", part, part.color.color, z);
    z -= 0.01f;
  }
  return root;
}

}  // namespace

void RegisterLevelTemplates(TemplateRegistry& registry, std::shared_ptr<const LookContent> looks) {
  // The sprites the rows may name exist before the content is checked.
  EnsureFurnitureSprites();
  // The builders keep the looks alive: templates are built (copied) for as long as the registry lives.
  const LookContent::Stages& stages = looks->stages;
  for (const LookContent::StageLayout& layout : stages.Layouts)
    registry.Register(layout.name, [looks, &layout] { return BuildStage(looks->stages, layout); });
  for (const LookContent::Decoration& decoration : stages.Decorations)
    registry.Register(decoration.name, [looks, &decoration] { return BuildDecoration(decoration); });
}
