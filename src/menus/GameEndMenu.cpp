/*
 * Fills the end panel in two steps and then runs a small animation. Activate switches to the panel
 * and sets the level labels and buttons; ShowRunResult adds the heading, best score, tip and gold,
 * and resets the count. From then on Update raises the gold label frame by frame until GoldCounted
 * holds. The button handlers end the run through GameStateManager before they start another one or
 * open the main panel.
 */
#include "menus/GameEndMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "gameflow/GameStateManager.h"
#include "levels/MainLevelManager.h"
#include "menus/MenuSounds.h"
#include "menus/MenuTransition.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "services/LeaderboardsManager.h"

namespace {
constexpr std::string_view kSelf = "GameEndMenu";
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

// Null when the label is unset or has no parent, so callers check the result before using it.
GameObject* ParentOf(const Ref<Text>& label) {
  const Text* t = label.get();
  return t ? t->gameObject()->parent() : nullptr;
}

std::string LevelLabel(int shownNumber) {
  return "LEVEL:" + std::to_string(shownNumber);
}
}  // namespace

void GameEndMenu::Awake() {
  RegisterInstance();
}

void GameEndMenu::OnDestroy() {
  ClearInstance();
}

void GameEndMenu::Activate(bool isWin, int endScore, bool /*isHighScore*/, int level) {
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(menus->Menu_End);
  // Switching the score group off and on restarts whatever its appearance animates.
  GameObject* scoreGroup = ParentOf(txtEndScore);
  if (scoreGroup) scoreGroup->SetActive(false);
  // Level numbers count from 0 inside the game and from 1 on screen: level 4 reads "LEVEL:5" here,
  // and the next-level label below reads "LEVEL:6".
  if (Text* t = txtLevel.get()) t->text = LevelLabel(level + 1);
  if (scoreGroup) scoreGroup->SetActive(true);
  if (Text* t = txtEndScore.get()) t->text = std::to_string(endScore);

  if (!isWin) {
    SetShown(btnContunie, false);
    SetShown(btnRestart, true);
    return;
  }
  SetShown(btnContunie, true);
  SetShown(btnRestart, false);
  const MainLevelManager* levels = MainLevelManager::Require(kSelf);
  if (Text* t = txtNextLevel.get())
    t->text = levels && levels->isAllLevelsDone(true) ? "LEVEL INF." : LevelLabel(level + 2);
}

const char* GameEndMenu::DefeatTip(eDeathCause cause) {
  switch (cause) {
    case eDeathCause::MELEE:
      return "Fighters must reach you to hit:\nshoot them on their way in.";
    case eDeathCause::BULLET:
      return "Gunmen stop to fire:\nshoot them before they do.";
    case eDeathCause::BOSS:
      return "The boss runs up a floor after each hit:\nbe ready when it comes back.";
    case eDeathCause::UNSEEN_SIDE:
      return "That one came from behind:\nwatch both sides of the floor.";
    // NONE is listed instead of a default, so a compiler that checks switches over enums can point
    // out a cause added without a tip.
    case eDeathCause::NONE:
      break;
  }
  return "";
}

void GameEndMenu::ShowRunResult(bool isWin, int goldEarned, int bestScore, bool isNewBest,
                                eDeathCause cause) {
  if (Text* t = txtHeading.get()) {
    t->text = isWin ? kWinHeading : kDefeatHeading;
    t->color = isWin ? WinColor : DefeatColor;
  }
  SetShown(objWinIcon, isWin);
  SetShown(objDefeatIcon, !isWin);
  if (Text* t = txtBest.get()) t->text = "BEST " + std::to_string(bestScore);
  SetShown(objNewBest, isNewBest);
  const char* tip = isWin ? "" : DefeatTip(cause);
  if (Text* t = txtTip.get()) {
    t->text = tip;
    // An empty tip hides the label's object, which happens on a win and on a defeat with cause
    // NONE.
    t->gameObject()->SetActive(*tip != '\0');
  }
  goldEarned_ = std::max(goldEarned, 0);
  countSeconds_ = 0;
  // Puts the shown amount back to 0 as well as the label. Otherwise a larger amount left from the
  // previous run would make GoldCounted true at once and the count would not start. With nothing
  // earned, 0 already equals the goal and Update stays idle.
  ShowGold(0);
}

void GameEndMenu::ShowGold(int gold) {
  shownGold_ = gold;
  // Formatted in place: GCC 12 warns falsely on "+" + std::to_string at -O3.
  char label[16];
  // A sign, at most eleven characters of a 32-bit int and the closing zero fit in the 16 bytes.
  std::snprintf(label, sizeof label, "+%d", gold);
  if (Text* t = txtGoldEarned.get()) t->text = label;
}

void GameEndMenu::Update() {
  if (GoldCounted()) return;
  // Real time: the count runs the same whatever slows the game's clock.
  countSeconds_ += Time::unscaledDeltaTime;
  const float done = std::min(countSeconds_ / kGoldCountSeconds, 1.0f);
  // For 50 gold, 0.4 of the 0.8 seconds gives a share of 0.5 and shows 25; from 0.8 seconds on the
  // share stays at 1 and shows 50. The max keeps the label from stepping back.
  ShowGold(std::max(shownGold_, int(std::floor(float(goldEarned_) * done))));
}

void GameEndMenu::OnClick_Restart() {
  GameStateManager* game = GameStateManager::Require(kSelf);
  if (!game) return;
  // The old run is closed first, so that StartGame does not begin a level on top of it.
  game->GameOverDirect();
  game->StartGame(MainLevelManager::LastLevelNumb);
}

void GameEndMenu::OnClick_Contunie() {
  GameStateManager* game = GameStateManager::Require(kSelf);
  if (!game) return;
  game->GameOverDirect();
  // The level after the one just played, even though a win has already advanced the stored one.
  game->StartGame(MainLevelManager::LastLevelNumb + 1);
}

void GameEndMenu::OnClick_MainMenu() {
  if (GameStateManager* game = GameStateManager::Require(kSelf)) game->GameOverDirect();
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(menus->Menu_Main);
}

void GameEndMenu::OnClick_Leaderboard() {
  if (LeaderboardsManager* leaderboards = LeaderboardsManager::Require("GameEndMenu"))
    leaderboards->ShowLeaderboards();
  MenuSounds::PlayClick();
}
