/*
 * Destroys its object from a sequence that first waits out the delay.
 */
#include "enemies/DestroyEffect.h"

#include "platform/core/Scene.h"

void DestroyEffect::Start() {
  StartSequence("IDestroy", IDestroy());
}

Sequence DestroyEffect::IDestroy() {
  co_await WaitForSeconds(time);
  Destroy(gameObject());
}
