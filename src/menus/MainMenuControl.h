#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

class Text;

// The title screen's controller: play, settings, leaderboard, dead list and the two markets, and the
// high-score and gold labels. Every button handler plays the menu click after its action.
class MainMenuControl : public Component, public SingleInstance<MainMenuControl> {
 public:
  // Seconds the camera glides toward the market view before the market panel shows.
  static constexpr float kMarketEntrySeconds = 0.5f;

  Ref<Text> txtGold;
  Ref<Text> txtScore;

  // High-score label: "SCORE:" followed by the number (the stored high score, not a run's).
  void SetScoreText(int score);
  // Gold label: the number.
  void SetGoldText(int gold);

  // Starts a run on the stored last level.
  void OnClick_Play();
  void OnClick_Settings();
  void OnClick_Leaderboard();
  void OnClick_Deadlist();
  // The camera glides to the market view with every panel hidden, then the market panel shows.
  void OnClick_MarketGun();
  void OnClick_MarketOutfit();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Sequence IStartMarketGun();
  Sequence IStartMarketOutfit();
};
