/*
 * Collects an animator's parameters, states, clips and transitions, and finds them again by name.
 * Building checks no names, so a transition may mention a state added later; Problems reports
 * those that still do not resolve. Order matters: a parameter's position is its index in
 * Animator's values, earlier condition transitions win within their group, and lookups return the
 * first match.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/Log.h"

// Conditions add up and all must hold; a second call does not replace the first.
AnimatorTransition& AnimatorTransition::When(std::string parameter, bool value) {
  conditions.push_back(AnimatorCondition{std::move(parameter), value});
  return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalized) {
  // The time is a fraction of the state's length: 0.5 on a 2 s clip leaves at 1 s of clip time.
  hasExitTime = true;
  exitTime = normalized;
  return *this;
}

AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
  canTransitionToSelf = allowed;
  return *this;
}

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

AnimatorController& AnimatorController::AddBool(std::string parameter, bool defaultValue) {
  parameters_.push_back(AnimatorParameter{std::move(parameter), AnimatorParameterType::Bool, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string parameter) {
  parameters_.push_back(AnimatorParameter{std::move(parameter), AnimatorParameterType::Trigger, false});
  return *this;
}

AnimatorController& AnimatorController::AddState(std::string state, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
  // entry_ must copy the name before the next line moves it away.
  if (entry_.empty()) entry_ = state;
  states_.push_back(AnimatorState{std::move(state), std::move(clip), speed});
  return *this;
}

AnimatorController& AnimatorController::SetEntry(std::string state) {
  entry_ = std::move(state);
  return *this;
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions_.push_back(std::move(t));
  // A deque keeps references to its elements valid when more are pushed at the end; a vector could
  // move them and break references callers still hold.
  return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
  // The empty source name is the mark for any state that Animator tests for.
  return AddTransition("", to);
}

AnimatorController& AnimatorController::AddClip(std::shared_ptr<const AnimationClip> clip) {
  // Null clips are dropped here, which is why FindClip checks the clips of states for null but not
  // these.
  if (clip) extraClips_.push_back(std::move(clip));
  return *this;
}

// The pointer leads into states_, so adding another state may invalidate it.
const AnimatorState* AnimatorController::FindState(std::string_view state) const {
  for (const auto& s : states_)
    if (s.name == state) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameter) const {
  for (const auto& p : parameters_)
    if (p.name == parameter) return &p;
  return nullptr;
}

std::shared_ptr<const AnimationClip> AnimatorController::FindClip(std::string_view clip) const {
  for (const auto& s : states_)
    if (s.clip && s.clip->name() == clip) return s.clip;
  for (const auto& c : extraClips_)
    if (c->name() == clip) return c;
  return nullptr;
}

std::vector<std::string> AnimatorController::Problems() const {
  std::vector<std::string> out;
  const std::string where = "AnimatorController '" + name_ + "': ";
  // A controller with only extra clips is accepted, as Play can start them by name; the entry
  // state is then not checked either.
  if (states_.empty() && extraClips_.empty()) out.push_back(where + "has no states");
  if (!states_.empty() && !FindState(entry_))
    out.push_back(where + "entry state '" + entry_ + "' does not exist");
  for (const auto& t : transitions_) {
    const std::string label =
        "transition '" + (t.from.empty() ? std::string("Any State") : t.from) + "' -> '" + t.to + "'";
    // Each check stands alone, so one transition can give several lines, such as an unknown source
    // and an unknown target.
    if (!t.from.empty() && !FindState(t.from)) out.push_back(where + label + ": unknown source state");
    if (!FindState(t.to)) out.push_back(where + label + ": unknown target state");
    if (t.conditions.empty() && !t.hasExitTime)
      out.push_back(where + label + ": has neither conditions nor exit time");
    for (const auto& c : t.conditions)
      if (!FindParameter(c.parameter))
        out.push_back(where + label + ": unknown parameter '" + c.parameter + "'");
  }
  return out;
}
