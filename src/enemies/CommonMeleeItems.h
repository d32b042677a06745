#pragma once

#include <vector>

#include "platform/core/Component.h"

class Template;

// The hand weapons a melee enemy can carry; each melee enemy draws one when it becomes active.
class CommonMeleeItems : public Component {
 public:
  static inline CommonMeleeItems* instance = nullptr;

  std::vector<const Template*> prfMeleeItems;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
