#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class PlayerMain;

// The player factory: makes the run's player and publishes it as the active player.
// For now it only counts its resets.
class PlayerCreator : public Component {
 public:
  static inline PlayerCreator* instance = nullptr;
  // The player of the current run; empty once its object is destroyed.
  static inline Ref<PlayerMain> ActivePlayerMain;

  // Replaces the last run's player with a fresh one. Virtual so that a test can watch the
  // end-of-run reset.
  virtual void Reset();

  int resetCount() const { return resetCount_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int resetCount_ = 0;
};
