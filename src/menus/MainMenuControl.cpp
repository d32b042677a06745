/*
 * Turns the title screen's button presses into calls on the game, leaderboard and menu singletons,
 * and writes two labels when told to. A press acts first, then plays the click sound. The two
 * market buttons instead start a sequence that moves the camera, hides the panels, waits, and then
 * opens the market.
 */
#include "menus/MainMenuControl.h"

#include <string>

#include "gameflow/GameStateManager.h"
#include "levels/MainLevelManager.h"
#include "menus/MarketGunMenu.h"
#include "menus/MarketOutfitMenu.h"
#include "menus/MenuSounds.h"
#include "menus/MenuTransition.h"
#include "platform/ui/Text.h"
#include "player/CameraFollow.h"
#include "services/LeaderboardsManager.h"

namespace {
constexpr std::string_view kSelf = "MainMenuControl";
}  // namespace

void MainMenuControl::Awake() {
  RegisterInstance();
}

void MainMenuControl::OnDestroy() {
  ClearInstance();
}

void MainMenuControl::SetScoreText(int score) {
  if (Text* t = txtScore.get()) t->text = "SCORE:" + std::to_string(score);
}

void MainMenuControl::SetGoldText(int gold) {
  if (Text* t = txtGold.get()) t->text = std::to_string(gold);
}

// Without a level manager the run starts on level 0. The click sounds even when no game manager is
// found.
void MainMenuControl::OnClick_Play() {
  if (GameStateManager* game = GameStateManager::Require(kSelf)) {
    const MainLevelManager* levels = MainLevelManager::Require(kSelf);
    game->StartGame(levels ? levels->GetLastLevel() : 0);
  }
  MenuSounds::PlayClick();
}

void MainMenuControl::OnClick_Settings() {
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(menus->Menu_Settings);
  MenuSounds::PlayClick();
}

void MainMenuControl::OnClick_Leaderboard() {
  if (LeaderboardsManager* leaderboards = LeaderboardsManager::Require("MainMenuControl"))
    leaderboards->ShowLeaderboards();
  MenuSounds::PlayClick();
}

void MainMenuControl::OnClick_Deadlist() {
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(menus->Menu_Deadlist);
  MenuSounds::PlayClick();
}

void MainMenuControl::OnClick_MarketGun() {
  // Starting the sequence does not hold up the handler, so the click sounds at the press and not
  // after the half-second wait.
  StartSequence("IStartMarketGun", IStartMarketGun());
  MenuSounds::PlayClick();
}

void MainMenuControl::OnClick_MarketOutfit() {
  StartSequence("IStartMarketOutfit", IStartMarketOutfit());
  MenuSounds::PlayClick();
}

Sequence MainMenuControl::IStartMarketGun() {
  if (CameraFollow* camera = CameraFollow::Require(kSelf)) camera->SetMarketMenu();
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(nullptr);
  co_await WaitForSeconds(kMarketEntrySeconds);
  // Looked up again after the wait: the scene can change while the sequence is suspended, and a
  // pointer kept from before it could be stale.
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(menus->Menu_Market);
  // Comes after the panel is activated, and lets the market bring its offer up to date with the
  // gold held now.
  if (MarketGunMenu* market = MarketGunMenu::Require(kSelf)) market->OnMarketActivated();
  co_await NextFrame();
}

// Same steps as IStartMarketGun, with the outfit panel and the outfit market at the end.
Sequence MainMenuControl::IStartMarketOutfit() {
  if (CameraFollow* camera = CameraFollow::Require(kSelf)) camera->SetMarketMenu();
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(nullptr);
  co_await WaitForSeconds(kMarketEntrySeconds);
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(menus->Menu_Outfit);
  if (MarketOutfitMenu* market = MarketOutfitMenu::Require(kSelf)) market->OnMarketActivated();
  co_await NextFrame();
}
