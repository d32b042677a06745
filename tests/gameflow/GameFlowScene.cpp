/*
 * Builds by hand a scene with the managers and menus of a run, and takes it down again. The
 * constructor first clears the state that outlives a scene, then attaches the store, adds the
 * components and steps one frame. Tests then drive the managers through the public pointers, which
 * the scene owns, and move time on with Step().
 */
#include "GameFlowScene.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"

// Without a previous launch's store a new one is made in memory, so a first launch starts with
// nothing saved.
GameFlowScene::GameFlowScene(std::shared_ptr<PreferencesStore> previous, GameFlowOptions options)
    : store(previous ? std::move(previous)
                     : std::shared_ptr<PreferencesStore>(PreferencesStore::InMemory())) {
  Log::SetQuiet(true);
  Log::ClearHistory();
  Time::Reset();
  // Only a raw pointer is handed over; the store member keeps the object alive. It is attached
  // before any manager exists, so that their first frame already reads this store.
  PlayerPrefs::Use(store.get());
  MainLevelManager::LastLevelNumb = 0;
  MainLevelManager::LastActNumb = 0;
  scene = std::make_unique<Scene>("GameFlow");

  GameObject* managers = scene->CreateObject("Managers");
  game = managers->AddComponent<GameStateManager>();
  points = managers->AddComponent<PointController>();
  statistics = managers->AddComponent<Statistics>();
  managers->AddComponent<CommonPlayerSettings>();
  levels = managers->AddComponent<MainLevelManager>();
  ammo = managers->AddComponent<AmmoCreator>();
  camera = managers->AddComponent<CameraFollow>();
  playerCreator = managers->AddComponent<PlayerCreator>();
  enemies = managers->AddComponent<EnemyCreator>();
  effects = managers->AddComponent<EffectCreator>();
  managers->AddComponent<CommonVariables>();
  audio = managers->AddComponent<InGameAudioControl>();

  GameObject* canvas = scene->CreateObject("Canvas");
  // When this is left out, menus stays null, and so do the market pointers without withMarkets; a
  // test using those options must not follow them.
  if (options.withMenuTransition) {
    menus = canvas->AddComponent<MenuTransition>();
    menus->Menu_Main = canvas->CreateChild("Menu_Main");
    menus->Menu_Game = canvas->CreateChild("Menu_Game");
    menus->Menu_Pause = canvas->CreateChild("Menu_Pause");
    menus->Menu_End = canvas->CreateChild("Menu_End");
    menus->Menu_Market = canvas->CreateChild("Menu_Market");
    menus->Menu_Deadlist = canvas->CreateChild("Menu_Deadlist");
    menus->Menu_Outfit = canvas->CreateChild("Menu_Outfit");
    menus->Menu_Settings = canvas->CreateChild("Menu_Settings");
  }
  mainMenu = canvas->AddComponent<MainMenuControl>();
  // The labels the score keeper fills, as the player reads them.
  mainMenu->txtScore = canvas->CreateChild("txtMainScore")->AddComponent<Text>("");
  mainMenu->txtGold = canvas->CreateChild("txtMainGold")->AddComponent<Text>("");
  hud = canvas->AddComponent<GameMenuControl>();
  hud->txtScore = canvas->CreateChild("txtHudScore")->AddComponent<Text>("");
  hud->txtGold = canvas->CreateChild("txtHudGold")->AddComponent<Text>("");
  endMenu = canvas->AddComponent<GameEndMenu>();
  tutorial = canvas->AddComponent<TutorialMenu>();
  deadList = canvas->AddComponent<DeadListMenu>();
  if (options.withMarkets) {
    gunMarket = canvas->CreateChild("Menu_Market_Gun")->AddComponent<MarketGunMenu>();
    outfitMarket = canvas->CreateChild("Menu_Market_Outfit")->AddComponent<MarketOutfitMenu>();
  }
  Step();
}

GameFlowScene::~GameFlowScene() {
  // The scene goes first, while the store is still attached, and PlayerPrefs lets go of the store
  // before the member releases it.
  scene.reset();
  PlayerPrefs::Use(nullptr);
}

// An empty label gives a readable text, so a comparison fails with a message instead of a crash.
std::string GameFlowScene::Shows(const Ref<Text>& label) {
  const Text* text = label.get();
  return text ? text->text : "<no label>";
}

void GameFlowScene::Step(int frames) {
  for (int i = 0; i < frames; ++i) scene->Frame(1.0f / 60);
}
