#pragma once

#include <memory>

#include "platform/core/Vector3.h"

class AnimatorController;
class GameObject;
class Scene;

// The camera rig: "CameraRig" (CameraFollow: follows the player up, glides to the menu views)
//   -> "CameraMove" (Animator: the boss camera move "LinearMoveBossCame", a short dip and sway)
//     -> "Main Camera" (Camera, CameraShake: the headshot jolt).
// The follow moves the rig, the boss move its child and the shake the camera itself, so each can run
// without undoing the others (the shaker pins the camera's local position every frame).
class CameraRig {
 public:
  static constexpr const char* kRig = "CameraRig";
  static constexpr const char* kMove = "CameraMove";
  static constexpr const char* kCamera = "Main Camera";
  static constexpr const char* kBossClip = "LinearMoveBossCame";

  // The rig at `menuPosition` (the main menu view, where every run starts and ends); the followed
  // point is the player's position plus `positionOffset`. The follow smooths the whole position but
  // applies only its height, so the offset's z should give the followed point the rig's own depth
  // (menu z minus the player's z): a depth gap would hold the smoothing back. Returns the rig object.
  static GameObject* Build(Scene& scene, Vector3 menuPosition, Vector3 positionOffset);
  // The controller of the boss move's animator: an idle entry state and the clip, played by name.
  static std::shared_ptr<const AnimatorController> BossMoveController();
};
