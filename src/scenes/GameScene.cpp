#include "scenes/GameScene.h"

#include "enemies/CommonMeleeItems.h"
#include "enemies/CommonVariables.h"
#include "enemies/EffectCreator.h"
#include "enemies/EnemyCreator.h"
#include "enemies/GameFeel.h"
#include "enemies/Splatter.h"
#include "gameflow/CommonPlayerSettings.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "gameflow/Statistics.h"
#include "levels/CommonEnvObjects.h"
#include "levels/MainLevelManager.h"
#include "menus/DailyRewardController.h"
#include "platform/app/App.h"
#include "platform/core/Scene.h"
#include "platform/core/SingleInstance.h"
#include "player/AmmoCreator.h"
#include "player/PlayerCreator.h"
#include "scenes/CameraRig.h"
#include "scenes/DailyRewardPanel.h"
#include "scenes/EffectTemplates.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/GameContent.h"
#include "scenes/LevelTemplates.h"
#include "scenes/MenuPanels.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/Sounds.h"
#include "scenes/TemplateRegistry.h"
#include "services/AdvertisingManager.h"
#include "services/InGameAudioControl.h"
#include "services/LeaderboardsManager.h"
#include "services/NativeDialogs.h"

namespace {
constexpr std::string_view kSelf = "GameScene";

void AddContent(Scene& scene, GameScene::Build& build) {
  // Both pointers are passed as copies, so the component holds its own share and they outlive the
  // build record.
  scene.CreateObject("Content")->AddComponent<GameContent>(build.registry, build.content);
}

// The bank is made once per process; the first load pays for it here, in a step of its own.
void MakeSounds(Scene&, GameScene::Build&) {
  Sounds::Get();
}

// Has to run before AddManagers, which attaches the tower kept here to the MainLevelManager.
void AddTower(Scene& scene, GameScene::Build& build) {
  build.tower = TowerBuilder::Build(scene, build.content->tower, *build.registry);
}

void AddManagers(Scene& scene, GameScene::Build& build) {
  // Filled before it enters the scene: MainLevelManager initialises its acts and CommonGun the guns'
  // stats when created, and both need their authored lists by then.
  const TemplateRegistry& registry = *build.registry;
  auto managers = std::make_unique<GameObject>("Managers");
  managers->AddComponent<GameStateManager>();
  managers->AddComponent<PointController>();
  managers->AddComponent<Statistics>();
  managers->AddComponent<CommonPlayerSettings>();
  TowerBuilder::Attach(*managers->AddComponent<MainLevelManager>(), build.tower, build.content->tower);
  managers->AddComponent<CommonEnvObjects>();
  managers->AddComponent<CommonVariables>();
  AuthorMeleeItems(*managers->AddComponent<CommonMeleeItems>(), registry);
  managers->AddComponent<EnemyCreator>();
  AuthorEffects(*managers->AddComponent<EffectCreator>(), registry);
  managers->AddComponent<GameFeel>();
  // In front of the enemies (depth 0), behind the floor's front edge (-1), like the other effects.
  GameObject* splatter = managers->CreateChild("Splatter");
  splatter->transform().localPosition = {0, 0, -0.5f};
  splatter->AddComponent<Splatter>();
  if (build.player) {
    AddCommonGun(*managers, *build.player, registry);
    AddCommonPlayerOutfits(*managers, *build.player, registry);
  }
  managers->AddComponent<AmmoCreator>();
  AddPlayerCreator(*managers, registry);
  Sounds::Author(*managers->AddComponent<InGameAudioControl>());
  managers->AddComponent<NativeDialogs>();
  managers->AddComponent<LeaderboardsManager>();
  managers->AddComponent<AdvertisingManager>();
  build.managers = scene.Add(std::move(managers));

  // Leaving the program ends this launch's first opening, however it ends.
  if (App* app = App::instance())
    app->SetOnQuit([] {
      if (Statistics* statistics = Statistics::Require(kSelf)) statistics->OnApplicationQuit();
    });
}

void AddCamera(Scene& scene, GameScene::Build& build) {
  // The followed point is the player's position raised to the menu view, at the rig's own depth.
  build.camera = CameraRig::Build(scene, GameScene::kCameraPosition,
                                  GameScene::kCameraPosition - PlayerCreator::kStartPosition);
}

void AddMenus(Scene& scene, GameScene::Build& build) {
  build.canvas = scene.CreateObject("Canvas");
  BuildHudAndMenus(scene, build.canvas, build.player.get());
  if (DailyRewardController* daily = DailyRewardController::Require(kSelf))
    DailyRewardPanel::Author(*daily, build.rewards.get(), build.player.get());
  // The last step: the scene now holds every manager, and one found missing later is a mistake in the
  // code (strict builds stop there).
  SetMissingInstanceFatal(true);
}

}  // namespace

void GameScene::RegisterTemplates(TemplateRegistry& registry, const Content& content) {
  RegisterLevelTemplates(registry, content.looks);
  RegisterEnemyTemplates(registry, content.looks);
  RegisterPlayerTemplates(registry);
}

GameScene::Loaded GameScene::Loaded::From(ContentLoader::Result result) {
  Loaded loaded;
  loaded.error = std::move(result.error);
  if (!result) return loaded;
  loaded.registry = std::move(result.registry);
  std::shared_ptr<const Content> content = std::move(result.content);
  // The catalogues are parts of the one content, and keep it alive.
  loaded.player = std::shared_ptr<const PlayerContent>(content, &content->player);
  loaded.rewards = std::shared_ptr<const RewardContent>(content, &content->rewards);
  loaded.content = std::move(content);
  return loaded;
}

GameScene::Loaded GameScene::Load(const std::string& directory) {
  return Loaded::From(directory.empty() ? ContentLoader::LoadEmbedded(RegisterTemplates)
                                        : ContentLoader::LoadDirectory(directory, RegisterTemplates));
}

GameScene::Loaded GameScene::Load(const ContentLoader::Files& files) {
  return Loaded::From(ContentLoader::Load(files, RegisterTemplates));
}

std::shared_ptr<GameScene::Build> GameScene::NewBuild(const Loaded& loaded) {
  auto build = std::make_shared<Build>();
  build->registry = loaded.registry;
  build->content = loaded.content;
  build->player = loaded.player;
  build->rewards = loaded.rewards;
  return build;
}

// Each step holds a share of the record, so it lives as long as any step does, even though the
// steps run long after this function has returned.
std::vector<GameScene::BuildStep> GameScene::Steps(std::shared_ptr<Build> build) {
  auto step = [build](std::string name, void (*run)(Scene&, Build&)) {
    return BuildStep{std::move(name), [build, run](Scene& scene) { run(scene, *build); }};
  };
  return {
      step("content", AddContent),   step("sounds", MakeSounds), step("tower", AddTower),
      step("managers", AddManagers), step("camera", AddCamera),  step("menus", AddMenus),
  };
}

SceneBlueprint GameScene::Blueprint(const Loaded& loaded) {
  return {kSceneName, Steps(NewBuild(loaded))};
}
