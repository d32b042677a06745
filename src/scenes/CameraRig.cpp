#include "scenes/CameraRig.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "player/CameraFollow.h"
#include "player/CameraShake.h"

std::shared_ptr<const AnimatorController> CameraRig::BossMoveController() {
  // The boss's landing pushes the view down a little and rocks it, then it settles back (world units,
  // degrees). It ends at rest, so the clip's last pose is the rest pose.
  auto clip = std::make_shared<AnimationClip>(kBossClip, 0.9f);
  clip->AddPositionKey("", 0, {0, 0})
      .AddPositionKey("", 0.1f, {0, -0.32f})
      .AddPositionKey("", 0.45f, {0, 0.06f})
      .AddPositionKey("", 0.9f, {0, 0});
  clip->AddRotationKey("", 0, 0)
      .AddRotationKey("", 0.1f, 1.4f)
      .AddRotationKey("", 0.35f, -0.8f)
      .AddRotationKey("", 0.6f, 0.3f)
      .AddRotationKey("", 0.9f, 0);
  auto controller = std::make_shared<AnimatorController>("CameraMove");
  controller->AddState("Idle", nullptr);
  controller->AddClip(clip);
  return controller;
}

GameObject* CameraRig::Build(Scene& scene, Vector3 menuPosition, Vector3 positionOffset) {
  // Filled before it enters the scene, so the rig records its start position when created.
  auto rig = std::make_unique<GameObject>(kRig);
  rig->transform().localPosition = menuPosition;
  GameObject* move = rig->CreateChild(kMove);
  auto* animator = move->AddComponent<Animator>(BossMoveController());
  GameObject* cameraObject = move->CreateChild(kCamera);
  cameraObject->AddComponent<Camera>();
  auto* shaker = cameraObject->AddComponent<CameraShake>();
  auto* follow = rig->AddComponent<CameraFollow>();
  follow->ChildCameraTranform = cameraObject;
  follow->PositionOffset = positionOffset;
  follow->myShaker = shaker;
  follow->myCamAnimator = animator;
  return scene.Add(std::move(rig));
}
