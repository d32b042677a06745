#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Vector3.h"

class Animator;
class CameraShake;

// The camera rig's controller. During a run the rig follows the player up the building, floor by
// floor, and never down (a falling, dying player does not drag the view along); only its y changes
// while following. Between runs it jumps back to where it was created (the main menu view), and it
// glides to the market view and back when a market is opened or left. The shaker and the boss camera
// move act on objects below the rig, so neither disturbs the follow.
class CameraFollow : public Component, public SingleInstance<CameraFollow> {
 public:
  // The camera object under the rig (not read: the shaker and the animator know their objects).
  Ref<GameObject> ChildCameraTranform;
  // Added to the player's position to give the point the rig follows.
  Vector3 PositionOffset;
  float followSpeed = 0.1f;   // smoothing time of the follow and menu moves, seconds
  float MaxFollowSpeed = 20;  // speed limit of the follow and menu moves, units per second
  Ref<CameraShake> myShaker;
  Ref<Animator> myCamAnimator;  // plays "LinearMoveBossCame"
  // Smoothing velocity shared by the follow and the menu moves; carried over, never cleared.
  Vector3 velocityVector;
  // The followed object (the run's player); empty until the first player exists.
  Ref<GameObject> TargetTransform;
  // The rig's world position when created: the main menu view.
  Vector3 StartPosition;

  // y of the market view; x and z stay where they are. The ground floor shows in the band between the
  // market's title bar and its card: the player stands in full view above the goods.
  static constexpr float kMarketViewY = -2.65f;
  // Shake time of one headshot, seconds.
  static constexpr float kShakeSeconds = 0.15f;
  // A menu move ends this close to its target (in x and y), without a final snap.
  static constexpr float kMenuMoveCloseness = 0.1f;

  // One step of critically damped smoothing from `current` toward `target` with smoothing time
  // `smoothTime` (seconds), at most `maxSpeed` units per second, over `deltaTime` seconds. `velocity`
  // is carried from step to step. Never overshoots: a step that would pass the target lands on it
  // and stops (velocity zero).
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);

  // Makes `player` the followed object (each new player of PlayerCreator).
  void SetPlayerTransform(GameObject* player);
  // Puts the rig at StartPosition at once (end of a run).
  void Reset();
  // Glides back to the main menu view, cancelling any other menu move.
  void SetMainMenu();
  // Glides down to the market view (current x, kMarketViewY, current z), cancelling any other move.
  void SetMarketMenu();
  // The authored camera move played when the boss first lands.
  void PlayBossFirstCame();
  // A short shake of the camera object (headshots).
  void StartShake();

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void PlaceAtStart();
  void StartMenuMove(Vector3 target);
  Sequence ISetCameraPos(Vector3 target);
};
