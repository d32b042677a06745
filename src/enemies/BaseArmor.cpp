#include "enemies/BaseArmor.h"

#include "enemies/EffectCreator.h"
#include "enemies/Splatter.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "services/InGameAudioControl.h"

namespace {
constexpr std::string_view kSelf = "BaseArmor";
}  // namespace

void BaseArmor::Start() {
  myRigidbody = GetComponent<Rigidbody2D>();
}

Rigidbody2D* BaseArmor::Body() {
  // A hit can reach a piece in the frame it was made, before its first active step.
  if (!myRigidbody) myRigidbody = GetComponent<Rigidbody2D>();
  return myRigidbody.get();
}

void BaseArmor::Release(float torqueDirection) {
  if (Rigidbody2D* body = Body()) {
    body->SetKinematic(false);
    body->AddTorque(torqueDirection * kBreakTorque);
  }
  Destroy(gameObject(), kBrokenLifetime);
}

bool BaseArmor::HitArmor(int damage, float torqueDirection) {
  if (EffectCreator* effects = EffectCreator::Require(kSelf))
    effects->CreateBodyArmorHit(transform().position());
  if (Splatter* splatter = Splatter::instance) {  // absent in some test worlds
    const Vector2 at = transform().position().xy();
    const SpriteRenderer* look = gameObject()->GetComponentInChildren<SpriteRenderer>();
    splatter->ArmorHit(at, -Mathf::Sign(torqueDirection), Splatter::FloorBelow(at),
                       look ? look->color : Color(0.55f, 0.58f, 0.6f, 1));
  }
  HitCount -= damage;
  InGameAudioControl* audio = InGameAudioControl::Require(kSelf);
  if (HitCount > 0) {
    if (audio) audio->PlayAudio(audio->ArmorHit, 0);
    return false;
  }
  // Thrown up and away from the player (force mode: the push acts over the next physics step).
  const float r = Random::Range(17.5f, 27.5f);
  const float u = Random::Range(25, 35);
  if (Rigidbody2D* body = Body()) {
    body->SetKinematic(false);
    body->AddForce({-Mathf::Sign(torqueDirection) * r, 0});
    body->AddForce({0, u});
  }
  Release(torqueDirection);
  if (audio) audio->PlayAudio(audio->ArmorBreak, 0);
  return true;
}

void BaseArmor::BreakArmor(float torqueDirection) {
  Release(torqueDirection);
}
