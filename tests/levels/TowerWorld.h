#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TestScene.h"

class BaseEnemy;
class GameMenuControl;
class GameStateManager;
class LevelController;
class MainLevelManager;
class PlayerMain;
class StageController;
class TemplateRegistry;
struct Content;

// A tower for the test templates: one act "Testers" of six levels and the endless act. Each story level
// has four floors ("StageA"): floor 0 spawns two walkers; the level overrides the waves with a shared
// delay of 0.5 s, puts "BossA" on floor 2 and draws floors from two spawn sets (three walkers, one
// walker). The endless level has two floors of one walker each.
nlohmann::json TestTower();

// The test's enemies, without movement or attacks: "EnemyWalker" and "EnemyWalkerHelmet" (a BaseEnemy
// whose feet lie 0.6 below its root) and "BossA".."BossF" (a boss named "Alpha".."Foxtrot"). The player,
// its guns and outfits are the game's own.
void RegisterTestTemplates(TemplateRegistry& registry);

// The game scene built by its own steps from a tower, on a TestScene, after one frame: the managers are
// first active and the backdrop level of the stored progress (0) is shown.
class TowerWorld {
 public:
  explicit TowerWorld(const nlohmann::json& tower = TestTower(), uint64_t seed = 1, int storedLastLevel = 0);
  ~TowerWorld();

  TestScene t;
  std::shared_ptr<TemplateRegistry> registry;
  std::shared_ptr<const Content> content;
  MainLevelManager* levels = nullptr;
  GameStateManager* game = nullptr;
  GameMenuControl* hud = nullptr;

  PlayerMain* player() const;
  LevelController* Level(int globalIndex) const;
  LevelController* active() const;
  StageController* Floor(int k) const;  // of the active level
  // The living enemies the factory made, in order of creation.
  std::vector<BaseEnemy*> Enemies() const;
  // Every living enemy dies at once (as a plain body hit).
  void KillAll();
  // A run on the level with this global index.
  void Start(int globalIndex);
  // What the HUD shows: its stage pips (the boss pip last), the last lit one (-1: none lit or no pips),
  // and the boss banner with its name.
  int Pips() const;
  int LastLitPip() const;
  bool BossBannerShown() const;
  bool BossBannerFlying() const;
  std::string BossBannerName() const;
  // Frames until `count` living enemies are on the floor (at most maxFrames).
  bool StepUntilEnemies(size_t count, int maxFrames = 600);
  // Kills every enemy as it comes until the player stands on floor k of the active level.
  bool ClimbTo(int k, int maxFrames = 3000);
};
