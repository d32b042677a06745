/*
 * Scatters a random number of particles once, at Start, and optionally schedules its own removal.
 * The particles are its children, so they go with it.
 */
#include "enemies/DieEffect.h"

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/physics/Rigidbody2D.h"

void DieEffect::Start() {
  // Both ends are inclusive, hence Max - 1: the defaults 10 and 15 give 10 to 14 particles.
  const int n = Random::RangeInclusive(Min, Max - 1);
  if (prfParticle != nullptr) {
    const Vector3 at = transform().position();
    for (int i = 0; i < n; ++i) {
      GameObject* particle = Instantiate(*prfParticle, at, 0, gameObject());
      if (particle == nullptr) break;
      const float a = static_cast<float>(Random::RangeInclusive(-kPush, kPush - 1));
      const float b = static_cast<float>(Random::RangeInclusive(-kPush, kPush - 1));
      // A particle without a body is still made, but gets no push.
      if (Rigidbody2D* body = particle->GetComponent<Rigidbody2D>()) body->AddForce({a, b});
    }
  }
  if (AutoDestroy) Destroy(gameObject(), kLifetime);
}
