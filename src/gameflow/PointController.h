#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

// Keeps the three counters of play: the run's score, the player's gold and the headshot bonus.
// It is the only writer of the stored gold and high score.
//
// Gold has two copies: `Gold` in memory, which grows as coins reach the player, and the stored
// gold, written only by SetGold. Coins of a run reach the store only when the run ends with a
// result (GameEnd); a run abandoned from the pause panel loses them, because Reset reloads `Gold`.
class PointController : public Component, public SingleInstance<PointController> {
 public:
  static constexpr std::string_view PREF_HIGHSCORE = "PREF_HIGHSCORE";
  static constexpr std::string_view PREF_GOLD = "PREF_GOLD";

  int Score = 0;          // points of the current run; 0 outside runs; only grows during a run
  int Gold = 0;           // gold as shown and spent; equals the stored gold outside runs
  int HeadshotBonus = 0;  // consecutive headshots since the last body hit or stage change

  // Factor applied to a hit's points: HeadshotBonus + 1 from a bonus of 2 on, else 1
  // (first headshot x1, second in a row x3, third x4, ...; no upper limit).
  int ScoreMultiplier() const;

  // Run counters back to their run-start values: gold reloaded from the store, score and bonus 0;
  // refreshes the HUD score and gold labels and the main menu's high-score label (not the main
  // menu's or the markets' gold labels).
  void Reset();
  // Adds one hit's points (damage x multiplier, computed from the already updated bonus).
  void AddScore(int score);
  // A coin reached the player: in memory only.
  void AddGold(int gold);
  // Stores `gold` and shows it on the HUD, the main menu and both markets. Callers check
  // affordability themselves.
  void SetGold(int gold);
  // Keeps and shows `gold` without storing it: a purchase whose commit failed is taken back with it.
  void ShowGold(int gold);
  // A reward (daily gift, gang reward, reward card, video): SetGold of the gold plus `amount`, stopping at
  // the largest int so a full purse never wraps into a negative stored total; the menus' gold chips count
  // up to it (CountingLabel). Returns the gold added.
  int AddRewardGold(int amount);
  // The stored gold.
  int GetGold() const;
  int GetHighScore() const;
  // Strictly greater than the stored high score; an equal score is not a new high score.
  bool IsNewHighScore(int point) const;
  void SetHighScore(int score);
  // Ends the run's counting. With `record`, stores the gold and a new high score; always resets.
  // Returns whether a new high score was stored.
  bool GameEnd(bool record);

  void IncreaseHeadshotBonus();
  void ResetHeadshotBonus();
  // A new stage clears the streak without telling the HUD.
  void ResetForNewStage();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
