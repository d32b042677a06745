#pragma once

#include <cstdint>

#include "platform/core/Component.h"

class Template;

// A burst: when first active it makes between Min and Max - 1 copies of prfParticle at its position, as
// its children, each pushed once in a random direction (force mode, each axis -50..49), and, with
// AutoDestroy, removes itself and its particles two seconds later.
class DieEffect : public Component {
 public:
  // Largest push of a particle along each axis: integers from -kPush to kPush - 1.
  static constexpr int kPush = 50;
  static constexpr float kLifetime = 2;

  // One particle; it carries a dynamic physics body.
  const Template* prfParticle = nullptr;
  bool AutoDestroy = true;
  int32_t Min = 10;
  // Exclusive bound of the particle count.
  int32_t Max = 15;

 protected:
  void Start() override;
};
