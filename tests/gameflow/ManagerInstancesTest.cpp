/*
 * Checks that the global instance pointers of the game scene's managers follow the life of the
 * scene: set while a GameSceneWorld stands, null after it is torn down, and handed on when a newer
 * component of the same type appears. One table pairs a label with each pointer, so a failed check
 * names the manager concerned. Every test builds its own world as a local object and relies on
 * leaving the scope to tear it down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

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
#include "menus/DailyRewardController.h"
#include "menus/DeadListMenu.h"
#include "menus/GameEndMenu.h"
#include "menus/MainMenuControl.h"
#include "menus/MarketMenu.h"
#include "menus/MenuKeyboard.h"
#include "menus/MenuTransition.h"
#include "menus/PauseMenuControl.h"
#include "menus/TutorialMenu.h"
#include "player/AmmoCreator.h"
#include "player/CameraFollow.h"
#include "player/CommonGun.h"
#include "player/CommonPlayerOutfits.h"
#include "player/GameMenuControl.h"
#include "player/PlayerCreator.h"
#include "scenes/GameContent.h"
#include "services/InGameAudioControl.h"
#include "services/NativeDialogs.h"
#include "support/GameSceneWorld.h"

namespace {

// Every manager of the game scene with its single instance, read afresh at each call.
std::vector<std::pair<std::string, const void*>> Instances() {
  // The pointers are copied as untyped addresses, which lets unrelated classes share one list but
  // allows nothing beyond comparing them. MarketMenu appears twice, through its two accessors,
  // because the scene holds a gun market and an outfit market of that one class.
  return {
      {"CommonMeleeItems", CommonMeleeItems::instance},
      {"CommonVariables", CommonVariables::instance},
      {"EffectCreator", EffectCreator::instance},
      {"EnemyCreator", EnemyCreator::instance},
      {"CommonPlayerSettings", CommonPlayerSettings::instance},
      {"GameStateManager", GameStateManager::instance},
      {"PointController", PointController::instance},
      {"Statistics", Statistics::instance},
      {"CommonEnvObjects", CommonEnvObjects::instance},
      {"MainLevelManager", MainLevelManager::instance},
      {"DailyRewardController", DailyRewardController::instance},
      {"DeadListMenu", DeadListMenu::instance},
      {"GameEndMenu", GameEndMenu::instance},
      {"MainMenuControl", MainMenuControl::instance},
      {"MenuKeyboard", MenuKeyboard::instance},
      {"MenuTransition", MenuTransition::instance},
      {"PauseMenuControl", PauseMenuControl::instance},
      {"TutorialMenu", TutorialMenu::instance},
      {"AmmoCreator", AmmoCreator::instance},
      {"CameraFollow", CameraFollow::instance},
      {"CommonGun", CommonGun::instance},
      {"CommonPlayerOutfits", CommonPlayerOutfits::instance},
      {"GameMenuControl", GameMenuControl::instance},
      {"PlayerCreator", PlayerCreator::instance},
      {"GameContent", GameContent::instance},
      {"InGameAudioControl", InGameAudioControl::instance},
      {"NativeDialogs", NativeDialogs::instance},
      {"gun market", MarketMenu::GunMarket()},
      {"outfit market", MarketMenu::OutfitMarket()},
  };
}

TEST(ManagerInstances, TheGameSceneRegistersEveryManagerAndItsTeardownClearsThemAll) {
  {
    GameSceneWorld g;
    // ASSERT leaves the test at once, so a scene that failed to build reports its own error
    // instead of a long row of null managers.
    ASSERT_TRUE(g.error.empty()) << g.error;
    for (const auto& [name, instance] : Instances()) EXPECT_NE(instance, nullptr) << name;
    // A non-null pointer could also be left over from another world; comparing scenes ties this
    // one to the world built here.
    EXPECT_EQ(GameStateManager::instance->gameObject()->scene(), &g.t.scene());
  }
  // The inner scope has ended, so the world is gone. The list must be fetched again, since the
  // earlier one held copies of the old addresses.
  for (const auto& [name, instance] : Instances()) EXPECT_EQ(instance, nullptr) << name;
}

TEST(ManagerInstances, ASecondInstanceTakesOverAndTheFirstOneLeavingDoesNotClearIt) {
  GameSceneWorld g;
  GameObject* first = g.t->CreateObject("FirstMenus");
  // The scene already has a MenuTransition of its own, so this one is a takeover too, and the next
  // line makes another.
  first->AddComponent<MenuTransition>();
  auto* second = g.t->CreateObject("SecondMenus")->AddComponent<MenuTransition>();
  EXPECT_EQ(MenuTransition::instance, second);
  g.t->Destroy(first);
  // Destroy needs a frame to take effect. If a leaving component cleared the pointer without
  // checking that it still owned it, the next check would find null.
  g.t.StepFrames(1);
  EXPECT_EQ(MenuTransition::instance, second);
}

TEST(ManagerInstances, MenuTransitionShowsTheAskedPanelOrNone) {
  GameSceneWorld g;
  g.t.StepFrames(1);
  MenuTransition& menus = *MenuTransition::instance;
  menus.Activate(menus.Menu_Settings);
  EXPECT_EQ(menus.VisibleMenu(), menus.Menu_Settings.get());
  EXPECT_TRUE(g.Shown("Menu_Settings"));
  EXPECT_FALSE(g.Shown("Menu_Main"));
  menus.Activate(nullptr);
  EXPECT_EQ(menus.VisibleMenu(), nullptr);
  // Looks at each panel's own flag, so a panel left switched on under a hidden parent would still
  // be caught.
  for (GameObject* panel : menus.Panels()) EXPECT_FALSE(panel->activeSelf()) << panel->name;
}

}  // namespace
