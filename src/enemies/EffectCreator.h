#pragma once

#include "platform/core/Component.h"

// The effect factory; it owns every hit and death effect it makes. For now it only counts its resets.
class EffectCreator : public Component {
 public:
  static inline EffectCreator* instance = nullptr;

  // Clears what the last run left behind. Virtual so that a test can watch the end-of-run reset.
  virtual void Reset();

  int resetCount() const { return resetCount_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int resetCount_ = 0;
};
