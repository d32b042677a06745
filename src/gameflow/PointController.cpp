/*
 * Counts score, gold and headshots in memory and passes them to the labels and the preferences
 * store. During play AddScore and AddGold change only memory and the HUD; SetGold and SetHighScore
 * write the store. GameEnd stores first and then calls Reset, which reads the stored values back,
 * so that order decides whether a run's gold survives.
 */
#include "gameflow/PointController.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "menus/CountingLabel.h"
#include "menus/MainMenuControl.h"
#include "menus/MarketMenu.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/GameMenuControl.h"

namespace {
constexpr std::string_view kSelf = "PointController";

// Score and gold stop at the largest int instead of wrapping into negative numbers that would be
// stored and shown.
int SaturatingAdd(int a, int64_t b) {
  // Formed in 64 bits, so the sum of int-sized values cannot wrap before it is clamped.
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

GameMenuControl* Hud() {
  return GameMenuControl::Require(kSelf);
}
}  // namespace

void PointController::Awake() {
  RegisterInstance();
}

void PointController::OnDestroy() {
  ClearInstance();
}

void PointController::Start() {
  // Stores the gold once and fills every gold label at start.
  Gold = GetGold();
  SetGold(Gold);
  Reset();
}

int PointController::ScoreMultiplier() const {
  return HeadshotBonus >= 2 ? HeadshotBonus + 1 : 1;
}

void PointController::Reset() {
  Gold = GetGold();
  Score = 0;
  HeadshotBonus = 0;
  if (auto* hud = Hud()) hud->SetScoreText(0);
  if (auto* menu = MainMenuControl::Require(kSelf)) menu->SetScoreText(GetHighScore());
  if (auto* hud = Hud()) hud->SetGoldText(Gold);
}

void PointController::AddScore(int score) {
  // The multiplied points are clamped on their own first, since the HUD also shows them. A score
  // of 10 at a bonus of 2 gives 30 points.
  const int points = SaturatingAdd(0, static_cast<int64_t>(score) * ScoreMultiplier());
  Score = SaturatingAdd(Score, points);
  if (auto* hud = Hud()) {
    hud->SetScoreText(Score);
    hud->CreateGotScore(points);
  }
}

void PointController::AddGold(int gold) {
  Gold = SaturatingAdd(Gold, gold);
  if (auto* hud = Hud()) hud->SetGoldText(Gold);
}

int PointController::AddRewardGold(int amount) {
  const int before = Gold;
  // Builds on the gold in memory, so coins not yet stored are stored along with the reward. It
  // also sets the labels to the new total, so the count-up has to start after it.
  SetGold(SaturatingAdd(Gold, amount));
  // The menus' gold chips count up to the new purse instead of jumping (the HUD is not shown then).
  std::vector<Text*> chips;
  if (MainMenuControl* menu = MainMenuControl::instance) chips.push_back(menu->txtGold.get());
  for (MarketMenu* market : {MarketMenu::GunMarket(), MarketMenu::OutfitMarket()})
    if (market) chips.push_back(market->txtGold.get());
  for (Text* chip : chips)
    if (chip) CountingLabel::On(*chip).CountTo(before, Gold);
  // Less than amount when the purse hits the limit: from 10 below the largest int, a reward of 50
  // returns 10.
  return static_cast<int>(static_cast<int64_t>(Gold) - before);
}

void PointController::SetGold(int gold) {
  PlayerPrefs::SetInt(PREF_GOLD, gold);
  ShowGold(gold);
}

void PointController::ShowGold(int gold) {
  // Only memory changes here, so a later Reset goes back to the stored gold.
  Gold = gold;
  if (auto* hud = Hud()) hud->SetGoldText(gold);
  if (auto* menu = MainMenuControl::Require(kSelf)) menu->SetGoldText(gold);
  if (auto* market = MarketMenu::GunMarket())
    market->SetGoldText(gold);
  else
    Log::Error("PointController: no gun market in the scene");
  if (auto* market = MarketMenu::OutfitMarket())
    market->SetGoldText(gold);
  else
    Log::Error("PointController: no outfit market in the scene");
}

int PointController::GetGold() const {
  return PlayerPrefs::GetInt(PREF_GOLD, 0);
}

int PointController::GetHighScore() const {
  return PlayerPrefs::GetInt(PREF_HIGHSCORE, 0);
}

bool PointController::IsNewHighScore(int point) const {
  // With nothing stored the high score reads 0, so a first run ending on 0 points sets no record.
  return GetHighScore() < point;
}

void PointController::SetHighScore(int score) {
  PlayerPrefs::SetInt(PREF_HIGHSCORE, score);
}

bool PointController::GameEnd(bool record) {
  bool storedHighScore = false;
  if (record) {
    SetGold(Gold);
    if (IsNewHighScore(Score)) {
      SetHighScore(Score);
      storedHighScore = true;
    }
  }
  StopAllSequences();
  Reset();
  return storedHighScore;
}

void PointController::IncreaseHeadshotBonus() {
  ++HeadshotBonus;
  // A first headshot earns no multiplier, so the HUD is told only from the second on.
  if (HeadshotBonus > 1)
    if (auto* hud = Hud()) hud->SetHeadBonusVal(HeadshotBonus);
}

void PointController::ResetHeadshotBonus() {
  HeadshotBonus = 0;
  if (auto* hud = Hud()) hud->SetStateHeadshotBonus(false);
}

void PointController::ResetForNewStage() {
  HeadshotBonus = 0;
}
