#pragma once

#include <memory>
#include <string>
#include <vector>

#include "enemies/CommonVariables.h"
#include "enemies/EffectCreator.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/CommonPlayerSettings.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "gameflow/Statistics.h"
#include "levels/MainLevelManager.h"
#include "menus/DeadListMenu.h"
#include "menus/GameEndMenu.h"
#include "menus/MainMenuControl.h"
#include "menus/MarketGunMenu.h"
#include "menus/MarketOutfitMenu.h"
#include "menus/MenuTransition.h"
#include "menus/TutorialMenu.h"
#include "platform/core/Scene.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/ui/Text.h"
#include "player/AmmoCreator.h"
#include "player/CameraFollow.h"
#include "player/GameMenuControl.h"
#include "player/PlayerCreator.h"
#include "services/InGameAudioControl.h"

// Which managers a test scene leaves out.
struct GameFlowOptions {
  bool withMenuTransition = true;
  bool withMarkets = true;
};

// One launch of the game: a scene holding every manager the run flow talks to, on a store that
// outlives the launch (pass the previous launch's store to relaunch).
class GameFlowScene {
 public:
  explicit GameFlowScene(std::shared_ptr<PreferencesStore> store = nullptr, GameFlowOptions options = {});
  ~GameFlowScene();
  GameFlowScene(const GameFlowScene&) = delete;
  GameFlowScene& operator=(const GameFlowScene&) = delete;

  // What a label of the HUD or the main panel shows.
  static std::string Shows(const Ref<Text>& label);

  // Runs frames so that every manager is first active.
  void Step(int frames = 1);

  std::shared_ptr<PreferencesStore> store;
  std::unique_ptr<Scene> scene;

  GameStateManager* game = nullptr;
  PointController* points = nullptr;
  Statistics* statistics = nullptr;
  MainLevelManager* levels = nullptr;
  MenuTransition* menus = nullptr;
  MainMenuControl* mainMenu = nullptr;
  GameMenuControl* hud = nullptr;
  GameEndMenu* endMenu = nullptr;
  TutorialMenu* tutorial = nullptr;
  DeadListMenu* deadList = nullptr;
  MarketMenu* gunMarket = nullptr;
  MarketMenu* outfitMarket = nullptr;
  InGameAudioControl* audio = nullptr;
  AmmoCreator* ammo = nullptr;
  CameraFollow* camera = nullptr;
  PlayerCreator* playerCreator = nullptr;
  EnemyCreator* enemies = nullptr;
  EffectCreator* effects = nullptr;
};
