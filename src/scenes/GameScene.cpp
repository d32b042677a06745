#include "scenes/GameScene.h"

#include "enemies/CommonMeleeItems.h"
#include "enemies/CommonVariables.h"
#include "enemies/EffectCreator.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/CommonPlayerSettings.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "gameflow/Statistics.h"
#include "levels/CommonEnvObjects.h"
#include "levels/MainLevelManager.h"
#include "menus/DeadListMenu.h"
#include "menus/GameEndMenu.h"
#include "menus/MainMenuControl.h"
#include "menus/MarketMenu.h"
#include "menus/MenuTransition.h"
#include "menus/TutorialMenu.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "player/AmmoCreator.h"
#include "player/CameraFollow.h"
#include "player/GameMenuControl.h"
#include "player/PlayerCreator.h"
#include "scenes/GameContent.h"
#include "scenes/LevelTemplates.h"
#include "scenes/TemplateRegistry.h"
#include "services/InGameAudioControl.h"
#if __has_include("scenes/EnemyTemplates.h")
#include "scenes/EnemyTemplates.h"
#define FLOORSHOT_HAS_ENEMY_TEMPLATES 1
#endif

namespace {

// The camera's resting place: the ground floor and the three floors above it in view.
constexpr Vector3 kCameraPosition{0, 4.4f, -10};

void AddContent(Scene& scene, GameScene::Build& build) {
  scene.CreateObject("Content")->AddComponent<GameContent>(build.registry, build.content);
}

void AddTower(Scene& scene, GameScene::Build& build) {
  build.tower = TowerBuilder::Build(scene, build.content->tower, *build.registry);
}

void AddManagers(Scene& scene, GameScene::Build& build) {
  // Filled before it enters the scene: MainLevelManager initialises its acts when created.
  auto managers = std::make_unique<GameObject>("Managers");
  managers->AddComponent<GameStateManager>();
  managers->AddComponent<PointController>();
  managers->AddComponent<Statistics>();
  managers->AddComponent<CommonPlayerSettings>();
  TowerBuilder::Attach(*managers->AddComponent<MainLevelManager>(), build.tower, build.content->tower);
  managers->AddComponent<CommonEnvObjects>();
  managers->AddComponent<CommonVariables>();
#ifdef FLOORSHOT_HAS_ENEMY_TEMPLATES
  AuthorMeleeItems(*managers->AddComponent<CommonMeleeItems>(), *build.registry);
#endif
  managers->AddComponent<EnemyCreator>();
  managers->AddComponent<EffectCreator>();
  managers->AddComponent<AmmoCreator>();
  managers->AddComponent<PlayerCreator>(build.registry->Find("Player"));
  managers->AddComponent<InGameAudioControl>();
  build.managers = scene.Add(std::move(managers));
}

void AddCamera(Scene& scene, GameScene::Build&) {
  GameObject* camera = scene.CreateObject("Main Camera");
  camera->transform().localPosition = kCameraPosition;
  camera->AddComponent<Camera>();
  camera->AddComponent<CameraFollow>();
}

void AddMenus(Scene& scene, GameScene::Build& build) {
  GameObject* canvas = scene.CreateObject("Canvas");
  auto* menus = canvas->AddComponent<MenuTransition>();
  menus->Menu_Main = canvas->CreateChild("Menu_Main");
  menus->Menu_Game = canvas->CreateChild("Menu_Game");
  menus->Menu_Pause = canvas->CreateChild("Menu_Pause");
  menus->Menu_End = canvas->CreateChild("Menu_End");
  menus->Menu_Market = canvas->CreateChild("Menu_Market");
  menus->Menu_Deadlist = canvas->CreateChild("Menu_Deadlist");
  menus->Menu_Outfit = canvas->CreateChild("Menu_Outfit");
  menus->Menu_Settings = canvas->CreateChild("Menu_Settings");
  canvas->AddComponent<MainMenuControl>();
  canvas->AddComponent<GameMenuControl>();
  canvas->AddComponent<GameEndMenu>();
  canvas->AddComponent<TutorialMenu>();
  canvas->AddComponent<DeadListMenu>();
  canvas->CreateChild("Menu_Market_Gun")->AddComponent<MarketMenu>(MarketMenu::eMarket::GUN);
  canvas->CreateChild("Menu_Market_Outfit")->AddComponent<MarketMenu>(MarketMenu::eMarket::OUTFIT);
  build.canvas = canvas;
}

}  // namespace

void GameScene::RegisterTemplates(TemplateRegistry& registry) {
  RegisterLevelTemplates(registry);
#ifdef FLOORSHOT_HAS_ENEMY_TEMPLATES
  RegisterEnemyTemplates(registry);
#endif
}

ContentLoader::Result GameScene::LoadContent(const std::string& directory, const TemplateRegistry& registry) {
  return directory.empty() ? ContentLoader::LoadEmbedded(registry)
                           : ContentLoader::LoadDirectory(directory, registry);
}

std::vector<GameScene::BuildStep> GameScene::Steps(std::shared_ptr<Build> build) {
  auto step = [build](std::string name, void (*run)(Scene&, Build&)) {
    return BuildStep{std::move(name), [build, run](Scene& scene) { run(scene, *build); }};
  };
  return {
      step("content", AddContent), step("tower", AddTower), step("managers", AddManagers),
      step("camera", AddCamera),   step("menus", AddMenus),
  };
}

SceneBlueprint GameScene::Blueprint(std::shared_ptr<TemplateRegistry> registry,
                                    std::shared_ptr<const Content> content) {
  auto build = std::make_shared<Build>();
  build->registry = std::move(registry);
  build->content = std::move(content);
  return {kSceneName, Steps(build)};
}
