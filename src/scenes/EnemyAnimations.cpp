/*
 * Builds the state machine and clips that move an enemy's limbs, entirely in code. Two walks come
 * from one parameterised maker and the melee swing from another; Build joins them to bools whose
 * names come from CommonVariables. Idle is the hub: walks start from it and every state left by a
 * cleared bool returns to it. The finished controller is const and handed out as a shared pointer.
 */
#include "scenes/EnemyAnimations.h"

#include "enemies/CommonVariables.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

namespace {
// One walk: the legs swing in opposite phase, the arm against the near leg, and the whole figure bobs
// at each step. A footstep falls when a leg passes under the hip.
std::shared_ptr<const AnimationClip> MakeWalk(const char* name, float cycle, float stride, float armSwing,
                                              float lean) {
  // The clip loops, so each swinging part has the same value at 0 and at cycle; otherwise it would
  // jump at the seam.
  auto clip = std::make_shared<AnimationClip>(name, cycle, true);
  // With a cycle of 0.5 the bob peaks at 0.125 and 0.375 s, the same moments the two OnAnimWalk
  // events fire.
  const float half = cycle / 2, quarter = cycle / 4;
  clip->AddRotationKey("Visual/leg_L", 0, stride)
      .AddRotationKey("Visual/leg_L", half, -stride)
      .AddRotationKey("Visual/leg_L", cycle, stride)
      .AddRotationKey("Visual/leg_R", 0, -stride)
      .AddRotationKey("Visual/leg_R", half, stride)
      .AddRotationKey("Visual/leg_R", cycle, -stride)
      .AddRotationKey("Visual/arm", 0, -armSwing)
      .AddRotationKey("Visual/arm", half, armSwing)
      .AddRotationKey("Visual/arm", cycle, -armSwing)
      .AddRotationKey("Visual", 0, -lean)
      .AddKey("Visual", AnimatedProperty::LocalPositionY, 0, 0)
      .AddKey("Visual", AnimatedProperty::LocalPositionY, quarter, 0.04f)
      .AddKey("Visual", AnimatedProperty::LocalPositionY, half, 0)
      .AddKey("Visual", AnimatedProperty::LocalPositionY, half + quarter, 0.04f)
      .AddKey("Visual", AnimatedProperty::LocalPositionY, cycle, 0)
      .AddEvent(quarter, "OnAnimWalk")
      .AddEvent(half + quarter, "OnAnimWalk");
  return clip;
}

// The arm strikes through 150 degrees in 0.15 s and takes the remaining 0.25 s to return. The clip
// loops, so swings repeat for as long as the melee bool stays set.
std::shared_ptr<const AnimationClip> MakeMelee() {
  auto clip = std::make_shared<AnimationClip>("Melee_1", 0.4f, true);
  clip->AddRotationKey("Visual/arm", 0, -30)
      .AddRotationKey("Visual/arm", 0.15f, 120)
      .AddRotationKey("Visual/arm", 0.4f, -30)
      .AddRotationKey("Visual", 0, 0)
      .AddRotationKey("Visual", 0.15f, -8)
      .AddRotationKey("Visual", 0.4f, 0);
  return clip;
}

std::shared_ptr<const AnimatorController> Build() {
  const std::string& walk1 = CommonVariables::EnemyAnimWalkingKeys[0];
  const std::string& walk2 = CommonVariables::EnemyAnimWalkingKeys[1];
  const std::string& melee = CommonVariables::EnemyMeleeKeys[0];
  auto c = std::make_shared<AnimatorController>("Enemy");
  c->AddBool(walk1).AddBool(walk2).AddBool(melee);
  c->AddState("Idle", nullptr)
      .AddState("Walk_1", MakeWalk("Walk_1", EnemyAnimations::kWalk1Cycle, 25, 20, 0))
      .AddState("Walk_2", MakeWalk("Walk_2", EnemyAnimations::kWalk2Cycle, 32, 30, 5))
      .AddState("Melee", MakeMelee());
  // Melee can interrupt a walk directly. When its bool clears, the figure passes through Idle and
  // walks again if a walking bool is still set.
  c->AddAnyStateTransition("Melee").When(melee, true);
  c->AddTransition("Melee", "Idle").When(melee, false);
  c->AddTransition("Idle", "Walk_1").When(walk1, true);
  c->AddTransition("Idle", "Walk_2").When(walk2, true);
  // The walks have no direct link, so changing from one to the other also goes through Idle.
  c->AddTransition("Walk_1", "Idle").When(walk1, false);
  c->AddTransition("Walk_2", "Idle").When(walk2, false);
  return c;
}
}  // namespace

std::shared_ptr<const AnimatorController> EnemyAnimations::Controller() {
  // Built on the first call, not at program start, so the key names in CommonVariables are not
  // read before something asks for the controller.
  static const std::shared_ptr<const AnimatorController> controller = Build();
  return controller;
}
