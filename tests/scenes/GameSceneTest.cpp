/*
 * Builds the real game scene from its content and checks the result as a whole: the managers,
 * camera, sounds, tower and menus after the build, then a run started with the play button.
 * BuiltGame loads the content, hands it to a shared Build and runs the build steps in order on a
 * test scene. The tests then reach the parts through their static instances, so they depend on a
 * BuiltGame being alive. The last test loads content from temporary directories and checks the
 * errors that come back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "enemies/EnemyCreator.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "levels/ActController.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "levels/StageController.h"
#include "menus/MenuTransition.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UISystem.h"
#include "player/CameraFollow.h"
#include "player/CommonGun.h"
#include "player/CommonPlayerOutfits.h"
#include "player/GameMenuControl.h"
#include "player/Gun.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "player/PlayerWeaponControl.h"
#include "scenes/CameraRig.h"
#include "scenes/GameContent.h"
#include "scenes/GameScene.h"
#include "scenes/HudPanel.h"
#include "scenes/MenuPanels.h"
#include "scenes/TemplateRegistry.h"
#include "services/InGameAudioControl.h"
#include "support/TestScene.h"

namespace fs = std::filesystem;

namespace {

// The game scene from the shipped content, built step by step as the loader does.
struct BuiltGame {
  // The loaded parts are put into the Build before Steps is asked for, and each step then runs on
  // the scene in the order returned. The names are kept so a test can check that order.
  BuiltGame() {
    t.PastTheFirstRun();
    // The empty path loads the copy of the content embedded in the program; any other path names a
    // directory.
    GameScene::Loaded loaded = GameScene::Load("");
    EXPECT_TRUE(loaded) << loaded.error;
    build = std::make_shared<GameScene::Build>();
    build->registry = loaded.registry;
    build->content = loaded.content;
    build->player = loaded.player;
    for (const GameScene::BuildStep& step : GameScene::Steps(build)) {
      names.push_back(step.name);
      step.run(t.scene());
    }
  }
  // GAME_STATE is static and outlives the scene, so a run started here would otherwise leave the
  // next test in the GAME state.
  ~BuiltGame() { GameStateManager::GAME_STATE = GameState::MENU; }

  // Declared first and so destroyed last: the build's shared parts are let go before the scene is.
  TestScene t;
  std::shared_ptr<GameScene::Build> build;
  std::vector<std::string> names;
};

TEST(GameScene, BuildsEveryPartInNamedStepsAndOpensOnTheMainPanelOverTheFirstLevel) {
  BuiltGame g;
  // Compares the order as well as the names, so adding, renaming or moving a build step has to be
  // matched here.
  EXPECT_EQ(g.names, (std::vector<std::string>{"content", "sounds", "tower", "managers", "camera", "menus"}));
  ASSERT_NE(MainLevelManager::instance, nullptr);
  EXPECT_NE(GameStateManager::instance, nullptr);
  EXPECT_NE(PointController::instance, nullptr);
  EXPECT_NE(GameMenuControl::instance, nullptr);
  EXPECT_NE(EnemyCreator::instance, nullptr);
  ASSERT_NE(CommonGun::instance, nullptr);
  EXPECT_EQ(CommonGun::instance->Guns.size(), g.build->player->Guns.size());
  ASSERT_NE(CommonPlayerOutfits::instance, nullptr);
  ASSERT_NE(GameContent::instance, nullptr);
  // Compares addresses: the scene must use the very registry that was loaded, not a copy of it.
  EXPECT_EQ(&GameContent::instance->registry(), g.build->registry.get());

  // One camera, under the rig that follows the player.
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->gameObject()->name, CameraRig::kCamera);
  ASSERT_NE(CameraFollow::instance, nullptr);
  EXPECT_EQ(CameraFollow::instance->gameObject(), g.build->camera);

  // The sound manager has its players and clips: the game is not silent.
  InGameAudioControl* audio = InGameAudioControl::instance;
  ASSERT_NE(audio, nullptr);
  // A Ref converts to false when it points at nothing, so each player slot has to be filled.
  for (const Ref<AudioSource>& source : audio->source) EXPECT_TRUE(source);
  EXPECT_TRUE(audio->HeadHit && audio->Coin && audio->MusicSource);

  MainLevelManager* levels = MainLevelManager::instance;
  // Six acts of six levels make the 36 numbered levels. The endless level belongs to an act of its
  // own outside this list.
  ASSERT_EQ(levels->Acts.size(), 6u);
  EXPECT_EQ(levels->Acts[0]->Name, "Red Fangs");
  for (const auto& act : levels->Acts) EXPECT_EQ(act->myLevels.size(), 6u);
  ASSERT_NE(levels->InfiniteActController.get(), nullptr);
  EXPECT_TRUE(levels->InfiniteActController->myLevels[0]->isInfinite);

  // First frames: the main panel over the first level (a fresh installation), the player on the
  // ground floor with the first gun in its hand, the music playing.
  g.t.StepFrames(2);
  LevelController* first = levels->Acts[0]->myLevels[0].get();
  EXPECT_TRUE(first->gameObject()->activeSelf());
  // Its neighbour stays switched off while the first level is shown.
  EXPECT_FALSE(levels->Acts[0]->myLevels[1]->gameObject()->activeSelf());
  EXPECT_TRUE(first->isInitialized);
  EXPECT_EQ(levels->MainBottomRenderer->color, levels->Acts[0]->Palatte[0]);
  EXPECT_TRUE(first->Stages[0]->myFront->gameObject()->activeSelf());
  ASSERT_NE(MenuTransition::instance, nullptr);
  EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Main.get());
  PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
  ASSERT_NE(player, nullptr);
  // Exact equality after two frames: the player has neither fallen nor drifted from where the
  // factory put it.
  EXPECT_EQ(player->transform().position(), PlayerCreator::kStartPosition);
  ASSERT_TRUE(player->myWeaponControl);
  EXPECT_TRUE(player->myWeaponControl->myGun);
  EXPECT_TRUE(audio->MusicSource->isPlaying());
}

TEST(GameScene, ThePlayButtonStartsARunOnTheStoredLevelAndItsEnemiesCome) {
  BuiltGame g;
  g.t.StepFrames(1);
  ASSERT_TRUE(g.t->System<UISystem>().Click(MenuPanels::kPlay));
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::GAME);
  EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Game.get());
  EXPECT_EQ(MainLevelManager::ActiveLevel(), MainLevelManager::instance->Acts[0]->myLevels[0].get());
  // The enemy list starts empty and fills as the floor sends its arrivals, so the test steps until
  // one exists.
  ASSERT_TRUE(g.t.StepUntil([] { return !EnemyCreator::instance->CreatedEnemies.empty(); }));

  // The right shot button, held and let go, fires the player's gun.
  UISystem& ui = g.t->System<UISystem>();
  // The shot flags are cleared while the level is not ON_STAGE, so the press has to wait for that
  // state to count.
  g.t.StepUntil(
      [] { return MainLevelManager::ActiveLevel()->LevelState == LevelController::eLevelState::ON_STAGE; });
  ASSERT_TRUE(ui.Press(HudPanel::kRightShot));
  // Held for a few frames to show that the push flag stays up while the button is down.
  g.t.StepFrames(3);
  EXPECT_TRUE(GameMenuControl::instance->RIGHT_PUSH);
  ASSERT_TRUE(ui.Release(HudPanel::kRightShot));
  // The player's input step takes the release in this frame and fires. A gun that has fired is no
  // longer reloaded, which is how the shot is seen.
  g.t.StepFrames(1);
  EXPECT_FALSE(PlayerCreator::ActivePlayerMain->myWeaponControl->isReloaded) << "the shot is reloading";
}

// A content directory with the shipped files, one of them replaced.
fs::path ContentWith(const std::string& file, const std::string& text) {
  // The directory is named after the replaced file, so different cases do not share one. It is
  // emptied first in case an earlier run left files behind.
  const fs::path dir = fs::temp_directory_path() / ("floorshot_gamescene_" + file);
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(FLOORSHOT_SOURCE_DIR "/content"))
    fs::copy_file(entry.path(), dir / entry.path().filename());
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the path is returned. A name that is not among the shipped files simply adds a file.
  std::ofstream(dir / file, std::ios::trunc) << text;
  return dir;
}

TEST(GameScene, LoadReportsTheFirstFaultOfTheTowerOrOfThePlayersCatalogues) {
  struct Case {
    const char* file;
    const char* text;
    const char* error;
  };
  // Three kinds of fault: text that does not parse, a catalogue with no guns, and an array given
  // as the whole outfits file.
  const Case cases[] = {
      {"acts.json", "{", "acts.json: "},
      {"guns.json", "{\"Guns\": []}", "guns.json: "},
      {"outfits.json", "[]", "outfits.json: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path dir = ContentWith(c.file, c.text);
    GameScene::Loaded loaded = GameScene::Load(dir.string());
    EXPECT_FALSE(loaded);
    // rfind from position 0 tests for a prefix: the message has to begin with the name of the
    // faulty file, and what follows is left open.
    EXPECT_EQ(loaded.error.rfind(c.error, 0), 0u) << loaded.error;
    EXPECT_EQ(loaded.content, nullptr);
    fs::remove_all(dir);
  }
  // A directory that does not exist is an error too; loading does not fall back to the embedded
  // content.
  EXPECT_EQ(GameScene::Load("/no/such/content/dir").error.empty(), false);

  // The shipped files read from a directory load as the embedded copy does.
  const fs::path same = ContentWith("README.txt", "not content");
  // The added README.txt also shows that a file the game does not know is no obstacle to loading.
  GameScene::Loaded loaded = GameScene::Load(same.string());
  EXPECT_TRUE(loaded) << loaded.error;
  fs::remove_all(same);
}

}  // namespace
