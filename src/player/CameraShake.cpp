#include "player/CameraShake.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"

void CameraShake::Awake() {
  if (!camTransform) camTransform = gameObject();
}

void CameraShake::OnEnable() {
  if (GameObject* target = camTransform.get()) originalPos = target->transform().localPosition;
}

void CameraShake::Update() {
  GameObject* target = camTransform.get();
  if (!target) return;
  if (shakeDuration > 0) {
    // While the game is paused no time passes, so the shake would never end: the camera holds its
    // last offset instead of trembling behind the pause panel.
    if (Time::deltaTime <= 0) return;
    target->transform().localPosition = originalPos + Random::VisualInsideUnitSphere() * shakeAmount;
    shakeDuration -= Time::deltaTime * decreaseFactor;
  } else {
    shakeDuration = 0;
    target->transform().localPosition = originalPos;
  }
}
