#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"

// The authored tower as read from acts.json: plain records that name object templates by their
// registered names. Each record keeps the field path it was read from, so later checks (against the
// template registry) can name the place of a fault.
struct TowerContent {
  struct Spawn {
    std::string prfEnemy;
    float FinishDelay = 1;  // seconds after this spawn
    bool WaitForDead = false;
    int Direction = 0;  // 0 random side, otherwise its sign
    std::string path;
  };

  struct Stage {
    std::string templateName;
    std::optional<float> Height;  // world units to the floor above; the template's when absent
    std::vector<Spawn> Spawns;
    std::string path;
  };

  struct StageSettings {
    float FinishDelay = 1;
    int BossComeStage = 0;
    std::string prfBoss;  // empty when the level names none
    std::vector<std::vector<Spawn>> SpawnSets;
    std::string path;
  };

  // The endless level's climb (see EndlessGrowth).
  struct Growth {
    int FloorsPerStep = 0;
    std::vector<std::vector<Spawn>> Steps;
    float FinishDelayPerStep = 0;
    float MinFinishDelay = 0;
    int FloorScore = 0;
    std::string path;
  };

  struct Level {
    bool isInfinite = false;
    bool OverrideStageSettings = true;
    StageSettings settings;
    std::optional<Growth> growth;
    std::vector<std::string> prfStages;
    std::vector<Stage> stages;
    std::string path;
  };

  struct DecorationSet {
    std::vector<std::string> prfBottom;
    std::vector<std::string> prfMidItems;
    std::vector<std::string> prfTopItems;
  };

  struct Act {
    std::string Name;
    int Reward = 0;
    Color Palatte;  // base colour: entry 0 of the act's back-wall palette
    std::vector<Color> ColorBodyPalette;
    std::vector<Color> ColorHeadPalette;
    DecorationSet Set;
    std::vector<Level> levels;
    std::string path;
  };

  static constexpr int LevelsPerAct = 6;
  static constexpr int FrontColors = 5;

  std::array<Color, FrontColors> FrontPalatte{};
  std::vector<Act> acts;
  Act InfiniteAct;
};
