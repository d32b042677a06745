#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

// What a parameter of an animator is: a bool that stays as set, or a trigger that stays set until a
// transition uses it (or ResetTrigger).
enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultValue = false;  // bools only; triggers start unset
};

// A condition of a transition: a bool parameter equals `value`, or a trigger parameter is set
// (`value` is ignored for triggers).
struct AnimatorCondition {
  std::string parameter;
  bool value = true;
};

// A state: plays one clip (or holds the pose when it has none) at `speed` times the animator's rate.
struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state lasting one second
  float speed = 1;

  float length() const { return clip ? clip->length() : 1.0f; }
  bool loop() const { return clip && clip->loop(); }
};

// A transition from one state (or from any state, `from` empty) to another. It is taken when every
// condition holds and, with hasExitTime, once the state's normalized time reaches exitTime (a looping
// state: each time a loop passes exitTime's fraction). A transition without conditions needs hasExitTime.
// Switching is instant (no cross-fade). Triggers named in the conditions are consumed when it is taken.
struct AnimatorTransition {
  std::string from;  // empty: any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;                // normalized time of the source state
  bool canTransitionToSelf = false;  // any-state transitions only: may restart the state already playing

  // Builder helpers, chained on the reference that AddTransition returns.
  AnimatorTransition& When(std::string parameter, bool value = true);
  AnimatorTransition& ExitTime(float normalized = 1);
  AnimatorTransition& ToSelf(bool allowed = true);
};

// The shareable description of an animator: parameters, states, transitions and the entry state.
// Built once in code by a scene builder, then shared read-only (shared_ptr<const AnimatorController>)
// by every copy of the template. Holds no playback state.
class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "AnimatorController");

  const std::string& name() const { return name_; }

  AnimatorController& AddBool(std::string parameter, bool defaultValue = false);
  AnimatorController& AddTrigger(std::string parameter);
  // The first state added is the entry state unless SetEntry names another.
  AnimatorController& AddState(std::string state, std::shared_ptr<const AnimationClip> clip, float speed = 1);
  AnimatorController& SetEntry(std::string state);
  // References stay valid for the controller's life, so the result can be chained: .When("Walk").
  AnimatorTransition& AddTransition(std::string from, std::string to);
  AnimatorTransition& AddAnyStateTransition(std::string to);
  // A clip playable only by name (Animator::Play) without a state of its own.
  AnimatorController& AddClip(std::shared_ptr<const AnimationClip> clip);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
  const std::vector<std::shared_ptr<const AnimationClip>>& extraClips() const { return extraClips_; }
  const std::string& entryState() const { return entry_; }

  const AnimatorState* FindState(std::string_view state) const;
  const AnimatorParameter* FindParameter(std::string_view parameter) const;
  // A clip by name, from the states or the extra clips; null when none.
  std::shared_ptr<const AnimationClip> FindClip(std::string_view clip) const;

  // Every inconsistency, one readable line each (unknown state or parameter in a transition, a transition
  // with neither conditions nor exit time, a missing entry state). Empty when the controller is sound.
  std::vector<std::string> Problems() const;

 private:
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::deque<AnimatorTransition> transitions_;
  std::vector<std::shared_ptr<const AnimationClip>> extraClips_;
  std::string entry_;
};
