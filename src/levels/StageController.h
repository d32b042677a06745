#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BaseEnemy;
class BaseSpawnController;
class Elevator;
class LevelController;
class SpriteRenderer;
class StageCustumizer;

// One floor of a level's tower: its points, walls, stairs, elevator light and wave spawner. The level
// decides which floor is active and moves the player; the floor only turns itself on and off.
class StageController : public Component {
 public:
  Ref<BaseSpawnController> mySpawnManager;
  // The owning level, found on first need among the parents and then kept.
  Ref<LevelController> myLevelController;
  // Where the player stands on this floor; the climb ends exactly there.
  Ref<GameObject> PlayerStandPosition;
  // Entry point of enemies: its position with x mirrored to the chosen side.
  Ref<GameObject> InstantiatePosition;
  Ref<Elevator> myElavator;
  Ref<SpriteRenderer> myFront;  // shown when the floor is first active
  Ref<SpriteRenderer> myBack;
  Ref<GameObject> RightStair;
  Ref<GameObject> LeftStair;
  float Height = 3;  // world units from this floor to the one stacked on it
  // Side of this floor's stairs, +1 right or -1 left; drawn once, when the floor is first active.
  int StairDirection = 1;
  // The floor's decorator; the StageCustumizer on this object when not set.
  Ref<StageCustumizer> myCustomizer;

  // Light off, spawner stopped and cleared.
  void Reset();
  LevelController* GetLevelController();
  // Light on, spawner started.
  void ActivateStage();
  // Activates the floor with the boss that ran away from the floor below: it is placed at the entry
  // point of a random side, hidden and counted, and shown by the spawner once the floor is otherwise
  // clear.
  void ActivateStage(BaseEnemy* withEnemy);

 protected:
  void Start() override;

 private:
  void FindCustomizer();
};
