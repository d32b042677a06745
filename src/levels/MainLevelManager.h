#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

class ActController;
class LevelController;
class SpriteRenderer;

// Knows every act in order plus the endless act, maps global level indices to levels, starts them,
// keeps the stored progress ("LAST_LEVEL") and runs the walk-off after a won level.
//
// Global level index i (0-based over all acts), with A acts: level i % 6 of act i / 6 for i < 6A;
// i >= 6A is the endless level, the first level of InfiniteActController. The stored progress runs
// from 0 to 6A and never goes above it.
class MainLevelManager : public Component, public SingleInstance<MainLevelManager> {
 public:
  static constexpr std::string_view LAST_LEVEL = "LAST_LEVEL";
  static constexpr int LevelsPerAct = 6;
  // Global index of the level last started (also for the endless level).
  static inline int LastLevelNumb = 0;
  // Act of the level last started; unchanged when the endless level starts.
  static inline int LastActNumb = 0;

  // The ground below the building, coloured by the active level's act.
  Ref<SpriteRenderer> MainBottomRenderer;
  // The level of the current or last run; empty until the first start.
  Ref<LevelController> ActiveLevelScript;
  // Its act (the endless act for the endless level).
  Ref<ActController> ActiveActScript;
  Ref<ActController> InfiniteActController;
  // The story acts in play order.
  std::vector<Ref<ActController>> Acts;
  // Front-wall colours by height above the active floor.
  std::array<Color, 5> FrontPalatte{};
  // From the end of a level until the next reset.
  bool isLevelFinishing = false;

  // The active level of the scene's manager, or null.
  static LevelController* ActiveLevel();

  // Number of story acts: the acts given, or, in a scene built without act objects, the count set by
  // SetNumberOfActs (6 unless set) so that the level numbering still holds.
  int NumberOfActs() const;
  void SetNumberOfActs(int count) { numberOfActsWithoutActs_ = count; }

  // Initialises every act in order, then the endless act. Runs when created.
  void Initialize();
  // Hides every story level and shows the level of the stored progress behind the menus.
  void DeactivateAllLevels();
  // The stored last level, 0 on a fresh installation. A stored value outside 0..6A is bad data and is
  // read as the nearest end of that range.
  int GetLastLevel() const;
  // The act of the stored last level (A for the endless level; callers bound it).
  int GetLastAct() const;
  // lookToLast: whether the level last started is the last authored one; otherwise whether the stored
  // progress is at the endless level.
  bool isAllLevelsDone(bool lookToLast) const;
  void StartLevel(int index);
  // Advances the stored last level by one, up to the endless level.
  void IncreaseLastLevel();
  void OnLevelFinished(bool isWin);
  // Resets the active level and shows the stored last level as the backdrop.
  void Reset();

  // Levels started since the scene began: the tutorial tells its own run from a later one by it.
  int startLevelCount() const { return startLevelCount_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The level object of a global index, or null (with a log line) when the acts do not hold it.
  LevelController* LevelAt(int index) const;
  // What Reset does, also run when first active.
  void ResetLevels();
  Sequence IFinishLevelWithWin();

  int numberOfActsWithoutActs_ = 6;
  int startLevelCount_ = 0;
};
