#pragma once

// A game scene reduced to what the interface talks to: the run-flow managers (no tower: the level
// numbering comes from SetNumberOfActs), the camera rig and the real HUD and menu panels, after one
// frame (every controller first active, the main panel shown). The active level is a bare
// LevelController whose state a test sets by hand. Header-only, so the HUD's and the menus' test
// programs both use it.

#include <string>
#include <string_view>

#include "enemies/CommonVariables.h"
#include "enemies/EffectCreator.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/CommonPlayerSettings.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "gameflow/Statistics.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "menus/GameEndMenu.h"
#include "menus/MainMenuControl.h"
#include "menus/MarketMenu.h"
#include "menus/MenuKeyboard.h"
#include "menus/MenuTransition.h"
#include "menus/PauseMenuControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "player/AmmoCreator.h"
#include "player/CameraFollow.h"
#include "player/GameMenuControl.h"
#include "player/PlayerCreator.h"
#include "scenes/CameraRig.h"
#include "scenes/HudPanel.h"
#include "scenes/MenuPanels.h"
#include "services/InGameAudioControl.h"
#include "support/TestScene.h"

class UiWorld {
 public:
  static constexpr Vector3 kMenuView{0, 4.4f, -10};
  // The followed point has the rig's depth, so the follow's smoothing works on height alone.
  static constexpr Vector3 kFollowOffset{0, 4.0f, -10};

  explicit UiWorld(int acts = 6) {
    GameObject* managers = t->CreateObject("Managers");
    game = managers->AddComponent<GameStateManager>();
    points = managers->AddComponent<PointController>();
    managers->AddComponent<Statistics>();
    managers->AddComponent<CommonPlayerSettings>();
    levels = managers->AddComponent<MainLevelManager>();
    levels->SetNumberOfActs(acts);
    managers->AddComponent<CommonVariables>();
    managers->AddComponent<EnemyCreator>();
    managers->AddComponent<EffectCreator>();
    managers->AddComponent<AmmoCreator>();
    managers->AddComponent<PlayerCreator>();
    managers->AddComponent<InGameAudioControl>();
    rig = CameraRig::Build(t.scene(), kMenuView, kFollowOffset);
    camera = rig->GetComponent<CameraFollow>();
    BuildHudAndMenus(t.scene(), nullptr);
    menus = MenuTransition::instance;
    hud = GameMenuControl::instance;
    end = GameEndMenu::instance;
    pause = PauseMenuControl::instance;
    main = MainMenuControl::instance;
    level = t->CreateObject("Level")->AddComponent<LevelController>();
    t.StepFrames(1);
  }

  UISystem& ui() { return t->System<UISystem>(); }
  GameObject* Find(std::string_view name) const { return t.Find(name); }
  std::string TextOf(std::string_view objectName) const {
    GameObject* o = t.Find(objectName);
    Text* text = o ? o->GetComponent<Text>() : nullptr;
    return text ? text->text : "<no text " + std::string(objectName) + ">";
  }
  bool Shown(std::string_view objectName) const {
    GameObject* o = t.Find(objectName);
    return o && o->activeInHierarchy();
  }

  // A run on `index` whose active level is the bare level, in state `state`.
  void StartRun(int index, LevelController::eLevelState state = LevelController::eLevelState::ON_STAGE) {
    game->StartGame(index);
    levels->ActiveLevelScript = level;
    level->LevelState = state;
  }

  // Queued key (or gamepad button) event, routed in the next frame.
  void Key(std::string_view name, bool down) {
    ui().Key(name, down);
    t.StepFrames(1);
  }
  // A key pressed and let go (its down acts; the up frees it for the next press).
  void Tap(std::string_view name) {
    Key(name, true);
    Key(name, false);
  }

  TestScene t;
  GameStateManager* game = nullptr;
  PointController* points = nullptr;
  MainLevelManager* levels = nullptr;
  GameObject* rig = nullptr;
  CameraFollow* camera = nullptr;
  MenuTransition* menus = nullptr;
  GameMenuControl* hud = nullptr;
  GameEndMenu* end = nullptr;
  PauseMenuControl* pause = nullptr;
  MainMenuControl* main = nullptr;
  LevelController* level = nullptr;
};
