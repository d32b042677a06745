#pragma once

#include "platform/core/Component.h"

// The shared enemy tuning (walking speed, gunmen's fire delay), which follows the stored progress.
// Its settings are static, so its reset is too. For now it only counts its resets.
class CommonVariables : public Component {
 public:
  static inline CommonVariables* instance = nullptr;

  // Recomputes the tuning from the stored last level.
  static void Reset();

  static int resetCount() { return resetCount_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline int resetCount_ = 0;
};
