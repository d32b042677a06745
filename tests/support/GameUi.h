#pragma once

// The game scene as GameScene wires it (GameSceneWorld), after its first frame: every controller first
// active and the main panel shown, with handles on what the interface talks to. A run is the game's own:
// StartRun starts the real level, whose player walks onto the first floor. Header-only, so the HUD's and
// the menus' test programs both use it.

#include <map>
#include <string>
#include <string_view>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "menus/GameEndMenu.h"
#include "menus/MainMenuControl.h"
#include "menus/MarketMenu.h"
#include "menus/MenuTransition.h"
#include "menus/PauseMenuControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "player/CameraFollow.h"
#include "player/GameMenuControl.h"
#include "player/PlayerCreator.h"
#include "scenes/CameraRig.h"
#include "scenes/GameScene.h"
#include "scenes/HudPanel.h"
#include "scenes/MenuPanels.h"
#include "services/InGameAudioControl.h"
#include "support/GameSceneWorld.h"

class GameUi : public GameSceneWorld {
 public:
  static constexpr Vector3 kMenuView = GameScene::kCameraPosition;
  // The point the camera follows is the player's position plus this (the rig's own depth).
  static constexpr Vector3 kFollowOffset = GameScene::kCameraPosition - PlayerCreator::kStartPosition;

  // `setUp` runs before the first frame reads the store (stored values of an earlier life).
  template <typename SetUp>
  GameUi(std::map<std::string, std::string> replaced, SetUp setUp) : GameSceneWorld(std::move(replaced)) {
    setUp();
    t.StepFrames(1);
    game = GameStateManager::instance;
    points = PointController::instance;
    levels = MainLevelManager::instance;
    rig = Find(CameraRig::kRig);
    camera = CameraFollow::instance;
    menus = MenuTransition::instance;
    hud = GameMenuControl::instance;
    end = GameEndMenu::instance;
    pause = PauseMenuControl::instance;
    main = MainMenuControl::instance;
  }
  explicit GameUi(std::map<std::string, std::string> replaced = {}) : GameUi(std::move(replaced), [] {}) {}

  // The run of level `index` as the play button starts it; with `onStage`, after the frames in which
  // the player walks onto the first floor (false when it never gets there).
  bool StartRun(int index, bool onStage = false) {
    game->StartGame(index);
    if (!onStage) return true;
    return t.StepUntil(
        [this] { return level() && level()->LevelState == LevelController::eLevelState::ON_STAGE; });
  }
  // The floor is cleared, enemy by enemy as they come, until the level begins the climb to the next one.
  bool BeginClimb() {
    using State = LevelController::eLevelState;
    return t.StepUntil(
        [&] {
          if (level()->LevelState == State::CHANGING_STAGE) return true;
          if (level()->LevelState == State::ON_STAGE && EnemyCreator::instance)
            for (const auto& object : EnemyCreator::instance->CreatedEnemies)
              if (GameObject* g = object.get())
                if (auto* enemy = g->GetComponent<BaseEnemy>(); enemy && !enemy->isDead) enemy->DieDirect();
          return false;
        },
        3000);
  }
  // The frames until the player stands on the new floor.
  bool FinishClimb() {
    return t.StepUntil([&] { return level()->LevelState == LevelController::eLevelState::ON_STAGE; }, 3000);
  }
  // The level of the run.
  LevelController* level() const { return levels->ActiveLevelScript.get(); }

  // Queued key (or gamepad button) event, routed in the next frame.
  void Key(std::string_view name, bool down) {
    ui().Key(name, down);
    t.StepFrames(1);
  }
  // A gamepad button ("a", "leftshoulder", "dpdown", "lefttrigger", ...) as the application routes it.
  void Pad(std::string_view name, bool down) {
    ui().GamepadButton(name, down);
    t.StepFrames(1);
  }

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
};
