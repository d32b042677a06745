#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Plays an AnimatorController on its object (docs/animation.md).
// Each Update advances the current state by Time::deltaTime * speed * state speed (time scale 0 freezes it),
// fires the events the playhead passed (each once per pass; a looping clip refires them every loop, also
// when one frame spans several loops), takes at most a few transitions, and writes the pose.
// Event operations are delivered with GameObject::SendMessage on this object.
// Parameters and the state go back to the controller's defaults when the object is hidden.
class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  float speed = 1;  // playback rate of every state; 0 holds the pose and fires nothing

  // Parameters. An unknown name (or a name of the other kind) is ignored with one warning per name.
  void SetBool(std::string_view parameter, bool value);
  bool GetBool(std::string_view parameter) const;
  void SetTrigger(std::string_view parameter);
  void ResetTrigger(std::string_view parameter);
  bool IsTriggerSet(std::string_view parameter) const;

  // Plays a state, or a clip of the controller by name, from normalizedTime at once. An unknown name is
  // ignored with a warning. A clip played without a state leaves it only by any-state transitions or Play.
  void Play(std::string_view stateOrClipName, float normalizedTime = 0);

  // The current state's name (the clip's name when a bare clip plays); empty before the first state.
  const std::string& currentStateName() const { return stateName_; }
  bool IsInState(std::string_view state) const { return stateName_ == state; }
  // Seconds played in the current state divided by its length: grows past 1 for a finished clip,
  // counts loops for a looping one.
  float normalizedTime() const;
  float stateTime() const { return static_cast<float>(stateTime_); }

  // Advances by an explicit number of seconds (what Update does with Time::deltaTime). For tools and tests.
  void Advance(float seconds);

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Binding {
    const AnimationCurve* curve;
    Ref<GameObject> target;
  };
  struct Default {
    std::string path;
    AnimatedProperty property;
    float value;
  };

  void ResetParameters();
  void EnsureStarted();
  void Enter(const AnimatorState& state, float normalizedTime);
  void Bind();
  void ApplyPose();
  void RestoreDefaultsNotIn(const AnimationClip* clip);
  void RecordDefaults();
  // Fires the events in clip-time window (from, to] of the unwrapped playhead; `includeStart` also fires
  // events at `from` (the first frame of a state). Returns false when an event changed the state or hid us.
  bool FireEvents(double from, double to, bool includeStart);
  const AnimatorTransition* FindConditionTransition() const;
  const AnimatorTransition* FindExitTransition(double fromNormalized, double toNormalized,
                                               double* crossing) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ConsumeTriggers(const AnimatorTransition& t);
  void Take(const AnimatorTransition& t);
  int ParameterIndex(std::string_view parameter, AnimatorParameterType type, const char* action) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<bool> values_;  // one per controller parameter
  AnimatorState current_;     // a copy: bare clips have no state in the controller
  bool hasState_ = false;
  bool freshState_ = false;  // nothing has been played in this state yet: events at its start are due
  std::string stateName_;
  double stateTime_ = 0;     // unwrapped seconds in the current state
  unsigned generation_ = 0;  // bumped by every state change, so event handlers can change the state
  std::vector<Binding> bindings_;
  std::vector<Default> defaults_;
  bool defaultsRecorded_ = false;
  mutable std::set<std::string, std::less<>> warned_;
};
