#include <gtest/gtest.h>

#include "GameFlowScene.h"

namespace {

TEST(ManagerInstances, EachManagerRegistersWhenCreatedAndClearsWhenDestroyed) {
  {
    GameFlowScene g;
    EXPECT_EQ(MainLevelManager::instance, g.levels);
    EXPECT_EQ(MenuTransition::instance, g.menus);
    EXPECT_EQ(MainMenuControl::instance, g.mainMenu);
    EXPECT_EQ(GameMenuControl::instance, g.hud);
    EXPECT_EQ(GameEndMenu::instance, g.endMenu);
    EXPECT_EQ(TutorialMenu::instance, g.tutorial);
    EXPECT_EQ(DeadListMenu::instance, g.deadList);
    EXPECT_EQ(MarketMenu::GunMarket(), g.gunMarket);
    EXPECT_EQ(MarketMenu::OutfitMarket(), g.outfitMarket);
    EXPECT_EQ(InGameAudioControl::instance, g.audio);
    EXPECT_EQ(AmmoCreator::instance, g.ammo);
    EXPECT_EQ(CameraFollow::instance, g.camera);
    EXPECT_EQ(PlayerCreator::instance, g.playerCreator);
    EXPECT_EQ(EnemyCreator::instance, g.enemies);
    EXPECT_EQ(EffectCreator::instance, g.effects);
    EXPECT_NE(CommonVariables::instance, nullptr);
    EXPECT_NE(CommonPlayerSettings::instance, nullptr);
  }
  EXPECT_EQ(GameStateManager::instance, nullptr);
  EXPECT_EQ(PointController::instance, nullptr);
  EXPECT_EQ(MainLevelManager::instance, nullptr);
  EXPECT_EQ(MenuTransition::instance, nullptr);
  EXPECT_EQ(MarketMenu::GunMarket(), nullptr);
  EXPECT_EQ(MarketMenu::OutfitMarket(), nullptr);
  EXPECT_EQ(CommonVariables::instance, nullptr);
}

TEST(ManagerInstances, ASecondInstanceTakesOverAndTheFirstOneLeavingDoesNotClearIt) {
  GameFlowScene g;
  GameObject* first = g.scene->CreateObject("FirstMenus");
  first->AddComponent<MenuTransition>();
  auto* second = g.scene->CreateObject("SecondMenus")->AddComponent<MenuTransition>();
  EXPECT_EQ(MenuTransition::instance, second);
  g.scene->Destroy(first);
  g.Step();
  EXPECT_EQ(MenuTransition::instance, second);
}

TEST(ManagerInstances, MenuTransitionRemembersTheLastPanelIncludingNone) {
  GameFlowScene g;
  g.menus->Activate(g.menus->Menu_Settings);
  EXPECT_EQ(g.menus->lastActivated(), g.menus->Menu_Settings.get());
  g.menus->Activate(nullptr);
  EXPECT_EQ(g.menus->lastActivated(), nullptr);
  EXPECT_EQ(g.menus->activateCount(), 2);
}

}  // namespace
