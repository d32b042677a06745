/*
 * Turns the tower's content into scene objects: a root with one child per act, the endless act and
 * the ground band. BuildAct fills an act and its levels, BuildLevel stacks the floors of a level,
 * and Resolve and Spawns turn template names into pointers owned by the registry, which must
 * therefore outlive the tower. Build comes first; Attach then hands its result to the level
 * manager.
 */
#include "scenes/TowerBuilder.h"

#include <memory>
#include <string>

#include "levels/ActController.h"
#include "levels/BaseSpawnController.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "levels/StageController.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/TemplateRegistry.h"

namespace {

// The ground: a wide band below the lowest floor's slab, behind everything of the floors.
constexpr float kGroundTop = -0.3f;
constexpr float kGroundZ = 41;

// Keeps order and duplicates but drops names the registry does not know, so the result can be
// shorter than `names` and its indices need not match.
std::vector<const Template*> Resolve(const std::vector<std::string>& names,
                                     const TemplateRegistry& registry) {
  std::vector<const Template*> out;
  for (const std::string& name : names)
    if (const Template* templ = registry.Find(name)) out.push_back(templ);
  return out;
}

// Unlike Resolve, this keeps an entry whose enemy is unknown, with a null template, so the list
// has as many entries as the content. Each call makes a list of its own.
std::shared_ptr<EnemySpawnList> Spawns(const std::vector<TowerContent::Spawn>& spawns,
                                       const TemplateRegistry& registry) {
  auto list = std::make_shared<EnemySpawnList>();
  for (const TowerContent::Spawn& s : spawns)
    list->emplace_back(registry.Find(s.prfEnemy), s.FinishDelay, s.WaitForDead, s.Direction);
  return list;
}

// Expects an inactive object: the level sets itself up when first shown, and by then its settings
// and floors must be in place.
void BuildLevel(GameObject& levelObject, const TowerContent::Level& content,
                const TemplateRegistry& registry) {
  auto* level = levelObject.AddComponent<LevelController>();
  level->isInfinite = content.isInfinite;
  level->OverrideStageSettings = content.OverrideStageSettings;
  StageSettings& settings = level->myGeneralStageSettings;
  settings.FinishDelay = content.settings.FinishDelay;
  settings.BossComeStage = content.settings.BossComeStage;
  // An empty name means no boss and is not looked up.
  settings.prfBoss = content.settings.prfBoss.empty() ? nullptr : registry.Find(content.settings.prfBoss);
  for (const auto& set : content.settings.SpawnSets) settings.SpawnSets.push_back({Spawns(set, registry)});
  // Growth is optional; without it the controller keeps its own defaults. The steps are stored by
  // value, hence the dereference, while the spawn sets above keep the shared list.
  if (const auto& growth = content.growth) {
    level->Growth.FloorsPerStep = growth->FloorsPerStep;
    for (const auto& step : growth->Steps) level->Growth.Steps.push_back(*Spawns(step, registry));
    level->Growth.FinishDelayPerStep = growth->FinishDelayPerStep;
    level->Growth.MinFinishDelay = growth->MinFinishDelay;
    level->Growth.FloorScore = growth->FloorScore;
  }
  level->prfStages = Resolve(content.prfStages, registry);

  // The height at which the next floor stands. With heights 3 and 4 the floors are placed at 0, 3
  // and 7.
  float y = 0;
  for (size_t i = 0; i < content.stages.size(); ++i) {
    const TowerContent::Stage& floor = content.stages[i];
    const Template* templ = registry.Find(floor.templateName);
    if (!templ) {
      Log::Error("TowerBuilder: no floor template \"" + floor.templateName + "\"");
      // A skipped floor adds no height, so the next one takes its place, but the number in the
      // floor names still follows the content and shows a gap.
      continue;
    }
    std::unique_ptr<GameObject> tree = templ->Build();
    tree->name = "Floor " + std::to_string(i) + " (" + floor.templateName + ")";
    tree->transform().localPosition = {0, y, 0};
    GameObject* stageObject = levelObject.AddChild(std::move(tree));
    if (StageController* stage = stageObject->GetComponent<StageController>()) {
      // The content's height must be set before y grows, or the floors above would be stacked by
      // the template's height.
      if (floor.Height) stage->Height = *floor.Height;
      if (BaseSpawnController* spawner = stage->mySpawnManager.get())
        spawner->Spawns = Spawns(floor.Spawns, registry);
      y += stage->Height;
    }
  }
}

// Builds the whole act outside the scene and adds it when complete. The returned pointer stays
// valid after the move, because only the ownership changes hands; the scene then owns the act.
ActController* BuildAct(Scene& scene, GameObject* root, const std::string& objectName,
                        const TowerContent::Act& content, const TemplateRegistry& registry) {
  auto tree = std::make_unique<GameObject>(objectName);
  auto* act = tree->AddComponent<ActController>();
  act->Name = content.Name;
  act->Reward = content.Reward;
  act->Palatte[0] = content.Palatte;
  act->ColorBodyPalette = content.ColorBodyPalette;
  act->ColorHeadPalette = content.ColorHeadPalette;
  act->Set.prfBottom = Resolve(content.Set.prfBottom, registry);
  act->Set.prfMidItems = Resolve(content.Set.prfMidItems, registry);
  act->Set.prfTopItems = Resolve(content.Set.prfTopItems, registry);
  for (size_t j = 0; j < content.levels.size(); ++j) {
    // Names count from 1, so content.levels[0] becomes "Level 1".
    GameObject* level = tree->CreateChild("Level " + std::to_string(j + 1));
    // Levels are shown only when started or as the backdrop; they are set up when first shown.
    level->SetActive(false);
    BuildLevel(*level, content.levels[j], registry);
  }
  scene.Add(std::move(tree), root);
  return act;
}

}  // namespace

TowerBuilder::Tower TowerBuilder::Build(Scene& scene, const TowerContent& content,
                                        const TemplateRegistry& registry) {
  Tower tower;
  tower.root = scene.CreateObject("Tower");
  for (size_t a = 0; a < content.acts.size(); ++a)
    tower.acts.push_back(BuildAct(scene, tower.root,
                                  "Act " + std::to_string(a + 1) + " " + content.acts[a].Name,
                                  content.acts[a], registry));
  // Made like the others but kept out of tower.acts, so the list matches content.acts index by
  // index.
  tower.infinite =
      BuildAct(scene, tower.root, "Endless " + content.InfiniteAct.Name, content.InfiniteAct, registry);

  GameObject* ground = tower.root->CreateChild("Ground");
  ground->transform().localPosition = {0, kGroundTop, kGroundZ};
  // Starts in the first act's colour, or white when there are no acts.
  tower.ground = ground->AddComponent<SpriteRenderer>(
      SpriteLibrary::Get("square"), content.acts.empty() ? Color::white() : content.acts[0].Palatte,
      Vector2{14, 8});
  // The pivot is the middle of the top edge, so the 14 by 8 band hangs down from kGroundTop, from
  // -0.3 to -8.3.
  tower.ground->pivot = {0.5f, 1};
  return tower;
}

void TowerBuilder::Attach(MainLevelManager& manager, const Tower& tower, const TowerContent& content) {
  // Cleared first, so attaching again replaces the acts instead of adding them twice.
  manager.Acts.clear();
  for (ActController* act : tower.acts) manager.Acts.push_back(act);
  manager.InfiniteActController = tower.infinite;
  manager.FrontPalatte = content.FrontPalatte;
  manager.MainBottomRenderer = tower.ground;
}
