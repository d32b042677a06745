#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

class Template;

// The hand weapons a melee enemy can carry; each melee enemy draws one when it becomes active.
class CommonMeleeItems : public Component, public SingleInstance<CommonMeleeItems> {
 public:
  std::vector<const Template*> prfMeleeItems;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
