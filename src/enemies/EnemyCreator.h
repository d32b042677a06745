#pragma once

#include "platform/core/Component.h"

// The enemy factory; it owns every enemy it makes. For now it only counts its resets.
class EnemyCreator : public Component {
 public:
  static inline EnemyCreator* instance = nullptr;

  // Clears what the last run left behind. Virtual so that a test can watch the end-of-run reset.
  virtual void Reset();

  int resetCount() const { return resetCount_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int resetCount_ = 0;
};
