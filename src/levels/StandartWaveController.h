#pragma once

#include "levels/BaseSpawnController.h"

// The game's spawner: brings the list's enemies onto the floor one after another at the floor's entry
// point, on the left or the right, and tells the level once the floor is clear.
class StandartWaveController : public BaseSpawnController {
 public:
  void Reset() override;
  void StartSpawner() override;
  float GetStageStatus() const override;

 protected:
  void Start() override {}

 private:
  Sequence ISpawner();
};
