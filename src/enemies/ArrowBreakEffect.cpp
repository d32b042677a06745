/*
 * Gives each remaining piece one random push, drawn separately for x and y, then schedules the
 * removal of the whole object.
 */
#include "enemies/ArrowBreakEffect.h"

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"

void ArrowBreakEffect::Start() {
  for (const Ref<Rigidbody2D>& piece : rigidbodies) {
    Rigidbody2D* body = piece.get();
    if (body == nullptr) continue;
    // Both ends can be drawn, hence the upper limit of kPush - 1.
    const float a = static_cast<float>(Random::RangeInclusive(-kPush, kPush - 1));
    const float b = static_cast<float>(Random::RangeInclusive(-kPush, kPush - 1));
    body->AddForce({a, b});
  }
  Destroy(gameObject(), kLifetime);
}
