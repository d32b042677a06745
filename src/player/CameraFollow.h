#pragma once

#include "platform/core/Component.h"

// The camera rig's controller: follows the player up the building and glides to the menu views. For now it
// only counts its resets.
class CameraFollow : public Component {
 public:
  static inline CameraFollow* instance = nullptr;

  // Clears what the last run left behind. Virtual so that a test can watch the end-of-run reset.
  virtual void Reset();

  int resetCount() const { return resetCount_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int resetCount_ = 0;
};
