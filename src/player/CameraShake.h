#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

// Jolts the camera object briefly: while shakeDuration (seconds) is above 0, the shaken object sits at
// a fresh random offset of up to shakeAmount units (x, y and z) around its rest position every frame;
// then it is put back exactly at rest. Setting shakeDuration to 0.15 starts a shake (a headshot), and
// setting it again during a shake restarts the remaining time rather than adding to it.
//
// The shaker pins the shaken object's local position every frame, so it must act on an object below
// the camera rig, never on the rig that follows the player.
class CameraShake : public Component {
 public:
  // The object to shake; when empty, the shaker's own object is taken when created.
  Ref<GameObject> camTransform;
  float shakeDuration = 0;      // seconds of shake left
  float shakeAmount = 0.7f;     // radius of the random offset, world units
  float decreaseFactor = 1.0f;  // shake time used up per second of frame time
  // The shaken object's local position when the shaker was last enabled.
  Vector3 originalPos;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};
