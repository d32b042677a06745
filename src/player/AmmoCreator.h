#pragma once

#include "platform/core/Component.h"

// The bullet factory shared by the player and the gunmen; it owns every bullet it makes. For now it only
// counts its resets.
class AmmoCreator : public Component {
 public:
  static inline AmmoCreator* instance = nullptr;

  // Clears what the last run left behind. Virtual so that a test can watch the end-of-run reset.
  virtual void Reset();

  // Drops the bullets of shots not yet made (a stage change, the player dying).
  void ResetForStageChange();

  int resetCount() const { return resetCount_; }
  int stageChangeResetCount() const { return stageChangeResetCount_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int resetCount_ = 0;
  int stageChangeResetCount_ = 0;
};
