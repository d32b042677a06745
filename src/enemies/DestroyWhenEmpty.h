#pragma once

#include "platform/core/Component.h"

// Removes its object once every child it had when first active is gone (a coin effect, whose coins
// remove themselves). An object without children then is left alone.
class DestroyWhenEmpty : public Component {
 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  bool hadChildren_ = false;
};
