#include "menus/MainMenuControl.h"

#include <string>

#include "gameflow/GameStateManager.h"
#include "levels/MainLevelManager.h"
#include "menus/MenuSounds.h"
#include "menus/MenuTransition.h"
#include "platform/ui/Text.h"
#include "player/CameraFollow.h"

void MainMenuControl::Awake() {
  instance = this;
}

void MainMenuControl::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MainMenuControl::SetScoreText(int score) {
  shownScore_ = score;
  ++scoreTextCount_;
  if (Text* t = txtScore.get()) t->text = "SCORE:" + std::to_string(score);
}

void MainMenuControl::SetGoldText(int gold) {
  shownGold_ = gold;
  ++goldTextCount_;
  if (Text* t = txtGold.get()) t->text = std::to_string(gold);
}

void MainMenuControl::OnClick_Play() {
  if (GameStateManager* game = GameStateManager::instance) {
    const MainLevelManager* levels = MainLevelManager::instance;
    game->StartGame(levels ? levels->GetLastLevel() : 0);
  }
  MenuSounds::PlayClick();
}

void MainMenuControl::OnClick_Settings() {
  if (MenuTransition* menus = MenuTransition::instance) menus->Activate(menus->Menu_Settings);
  MenuSounds::PlayClick();
}

void MainMenuControl::OnClick_Leaderboard() {
  // The leaderboard view belongs to the games service, which this scene does not have yet.
  MenuSounds::PlayClick();
}

void MainMenuControl::OnClick_Deadlist() {
  if (MenuTransition* menus = MenuTransition::instance) menus->Activate(menus->Menu_Deadlist);
  MenuSounds::PlayClick();
}

void MainMenuControl::OnClick_MarketGun() {
  StartSequence("IStartMarketGun", IStartMarketGun());
  MenuSounds::PlayClick();
}

void MainMenuControl::OnClick_MarketOutfit() {
  StartSequence("IStartMarketOutfit", IStartMarketOutfit());
  MenuSounds::PlayClick();
}

Sequence MainMenuControl::IStartMarketGun() {
  if (CameraFollow* camera = CameraFollow::instance) camera->SetMarketMenu();
  if (MenuTransition* menus = MenuTransition::instance) menus->Activate(nullptr);
  co_await WaitForSeconds(kMarketEntrySeconds);
  if (MenuTransition* menus = MenuTransition::instance) menus->Activate(menus->Menu_Market);
  co_await NextFrame();
}

Sequence MainMenuControl::IStartMarketOutfit() {
  if (CameraFollow* camera = CameraFollow::instance) camera->SetMarketMenu();
  if (MenuTransition* menus = MenuTransition::instance) menus->Activate(nullptr);
  co_await WaitForSeconds(kMarketEntrySeconds);
  if (MenuTransition* menus = MenuTransition::instance) menus->Activate(menus->Menu_Outfit);
  co_await NextFrame();
}
