/*
 * Plays a controller's states on the transforms under its object. Update passes the frame time to
 * Advance, which takes at most one condition transition, then moves the playhead in steps: find
 * the earliest exit transition in reach, fire the events up to it, switch state, and spend the
 * rest of the time there. The pose is written after the last step. Entering a state puts back what
 * the old clip animated and the new one does not, then binds the new curves to their targets.
 * Event handlers may change the state in mid-step; generation_ is how FireEvents and Advance
 * notice.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
// Bounds on the work of one Advance, so a degenerate controller (two states whose exit times are both 0,
// a clip of a millisecond) cannot stall a frame.
constexpr int kMaxTransitionsPerAdvance = 8;
constexpr int kMaxEventsPerAdvance = 256;

// One event can fall due several times in a window, once per loop, so each occurrence carries its
// own time. The pointer leads into the clip's event list, which lives as long as the clip.
struct PendingEvent {
  double at;  // unwrapped state time
  const AnimationEvent* event;
};
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Restoring comes first because it reads current_ and defaults_, which belong to the old
  // controller. It also puts the transforms back before RecordDefaults measures them for the new
  // one; otherwise a half-played pose would become the default.
  if (hasState_ && current_.clip) RestoreDefaultsNotIn(nullptr);
  controller_ = std::move(controller);
  hasState_ = false;
  stateName_.clear();
  stateTime_ = 0;
  bindings_.clear();
  defaults_.clear();
  defaultsRecorded_ = false;
  ResetParameters();
  if (gameObject()) EnsureStarted();
}

void Animator::ResetParameters() {
  // values_ runs parallel to the controller's parameters: ParameterIndex, ConditionsHold and
  // ConsumeTriggers use one index for both.
  values_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters())
    values_.push_back(p.type == AnimatorParameterType::Bool && p.defaultValue);
}

void Animator::Awake() {
  EnsureStarted();
}

void Animator::OnDisable() {
  // A hidden animator starts over from its entry state with default parameters when shown again.
  if (hasState_) RestoreDefaultsNotIn(nullptr);
  // With no state, the next EnsureStarted enters the entry state again. defaults_ is kept, so the
  // values recorded at the first start serve again.
  hasState_ = false;
  stateName_.clear();
  stateTime_ = 0;
  bindings_.clear();
  // Tells a FireEvents still running that its state is gone, even if the handler hid the object
  // and showed it again at once.
  ++generation_;
  ResetParameters();
}

void Animator::Update() {
  Advance(Time::deltaTime);
}

void Animator::EnsureStarted() {
  // Does nothing once a state is playing, so Awake, SetController, Play and Advance can each call
  // it. Defaults must be recorded before the first pose is written, or they would hold animated
  // values.
  if (hasState_ || !controller_ || !gameObject()) return;
  RecordDefaults();
  if (const AnimatorState* entry = controller_->FindState(controller_->entryState())) {
    Enter(*entry, 0);
    ApplyPose();
  }
}

void Animator::RecordDefaults() {
  if (defaultsRecorded_ || !controller_) return;
  defaultsRecorded_ = true;
  // Covers the clips of all states and the extra clips up front, with one default per path and
  // property. A path that does not resolve now gets none, so restoring skips it.
  auto record = [&](const AnimationClip* clip) {
    if (!clip) return;
    for (const auto& c : clip->curves()) {
      bool known = std::any_of(defaults_.begin(), defaults_.end(), [&](const Default& d) {
        return d.path == c.path && d.property == c.property;
      });
      if (known) continue;
      if (Transform* t = transform().Find(c.path))
        defaults_.push_back(Default{c.path, c.property, GetAnimatedProperty(*t, c.property)});
    }
  };
  for (const auto& s : controller_->states()) record(s.clip.get());
  for (const auto& c : controller_->extraClips()) record(c.get());
}

void Animator::RestoreDefaultsNotIn(const AnimationClip* clip) {
  const AnimationClip* previous = current_.clip.get();
  if (!previous || !gameObject()) return;
  for (const auto& d : defaults_) {
    // Resets only what the previous clip moved and the next one leaves alone. If the old clip
    // turns "arm" and moves "" while the new one only moves "", just the arm's rotation returns to
    // its default. A null clip, also passed for a state without one, resets everything the
    // previous clip animated.
    if (!previous->FindCurve(d.path, d.property)) continue;
    if (clip && clip->FindCurve(d.path, d.property)) continue;
    if (Transform* t = transform().Find(d.path)) SetAnimatedProperty(*t, d.property, d.value);
  }
}

// Defaults are restored before current_ is replaced, since that step looks up the previous clip
// there. A negative start counts as 0; a start of 1.5 on a 2 s clip sets stateTime_ to 3.
void Animator::Enter(const AnimatorState& state, float normalizedTime) {
  if (hasState_) RestoreDefaultsNotIn(state.clip.get());
  current_ = state;
  hasState_ = true;
  freshState_ = true;
  stateName_ = state.name;
  stateTime_ = std::max(0.0f, normalizedTime) * static_cast<double>(state.length());
  ++generation_;
  Bind();
}

void Animator::Bind() {
  // Paths are resolved once per state entry, so ApplyPose need not search the tree each frame. The
  // curve pointers lead into current_.clip, so the bindings must be rebuilt whenever current_
  // changes.
  bindings_.clear();
  if (!current_.clip || !gameObject()) return;
  for (const auto& c : current_.clip->curves()) {
    Transform* t = transform().Find(c.path);
    if (!t) {
      std::string key = "path:" + current_.clip->name() + "/" + c.path;
      if (warned_.insert(key).second)
        Log::Warning("Animator on '" + gameObject()->name + "': clip '" + current_.clip->name() +
                     "' animates '" + c.path + "', which does not exist");
      continue;
    }
    bindings_.push_back(Binding{&c, Ref<GameObject>(&t->gameObject())});
  }
}

void Animator::ApplyPose() {
  if (!hasState_ || !current_.clip) return;
  double len = current_.length();
  // At 5 s in a 2 s clip, a looping state samples 1 s and a non-looping one holds its end at 2 s.
  // The length cannot be 0: clips have a minimum and a state without one counts as 1 s.
  double at = current_.loop() ? std::fmod(stateTime_, len) : std::min(stateTime_, len);
  for (const auto& b : bindings_)
    if (GameObject* target = b.target.get())
      SetAnimatedProperty(target->transform(), b.curve->property, b.curve->Evaluate(static_cast<float>(at)));
}

float Animator::normalizedTime() const {
  if (!hasState_) return 0;
  return static_cast<float>(stateTime_ / current_.length());
}

int Animator::ParameterIndex(std::string_view parameter, AnimatorParameterType type,
                             const char* action) const {
  if (controller_) {
    const auto& params = controller_->parameters();
    for (size_t i = 0; i < params.size(); ++i)
      if (params[i].name == parameter && params[i].type == type) return static_cast<int>(i);
  }
  // The key includes the action, so SetBool and GetBool on the same unknown name each warn once.
  std::string key = std::string(action) + ":" + std::string(parameter);
  if (warned_.insert(key).second) {
    const char* kind = type == AnimatorParameterType::Bool ? "bool" : "trigger";
    std::string owner = gameObject() ? gameObject()->name : std::string("(detached)");
    Log::Warning("Animator on '" + owner + "': " + action + " '" + std::string(parameter) + "': no " + kind +
                 " parameter of that name" + (controller_ ? "" : " (no controller)"));
  }
  return -1;
}

void Animator::SetBool(std::string_view parameter, bool value) {
  int i = ParameterIndex(parameter, AnimatorParameterType::Bool, "SetBool");
  if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view parameter) const {
  int i = ParameterIndex(parameter, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && values_[static_cast<size_t>(i)];
}

void Animator::SetTrigger(std::string_view parameter) {
  int i = ParameterIndex(parameter, AnimatorParameterType::Trigger, "SetTrigger");
  if (i >= 0) values_[static_cast<size_t>(i)] = true;
}

void Animator::ResetTrigger(std::string_view parameter) {
  int i = ParameterIndex(parameter, AnimatorParameterType::Trigger, "ResetTrigger");
  if (i >= 0) values_[static_cast<size_t>(i)] = false;
}

bool Animator::IsTriggerSet(std::string_view parameter) const {
  int i = ParameterIndex(parameter, AnimatorParameterType::Trigger, "IsTriggerSet");
  return i >= 0 && values_[static_cast<size_t>(i)];
}

void Animator::Play(std::string_view stateOrClipName, float normalizedTime) {
  if (controller_) {
    // Starting first records the defaults before the requested clip can move anything.
    EnsureStarted();
    // States are looked up before clips, so a name shared by both plays the state with its own
    // speed. A bare clip gets a temporary state at speed 1.
    if (const AnimatorState* state = controller_->FindState(stateOrClipName)) {
      Enter(*state, normalizedTime);
      ApplyPose();
      return;
    }
    if (auto clip = controller_->FindClip(stateOrClipName)) {
      Enter(AnimatorState{clip->name(), clip, 1}, normalizedTime);
      ApplyPose();
      return;
    }
  }
  std::string key = "Play:" + std::string(stateOrClipName);
  if (warned_.insert(key).second) {
    std::string owner = gameObject() ? gameObject()->name : std::string("(detached)");
    Log::Warning("Animator on '" + owner + "': Play '" + std::string(stateOrClipName) +
                 "': no state or clip of that name");
  }
}

// An empty condition list holds, which lets a transition with only an exit time go;
// FindConditionTransition therefore filters out empty lists itself.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  const auto& params = controller_->parameters();
  for (const auto& c : t.conditions) {
    size_t i = 0;
    while (i < params.size() && params[i].name != c.parameter) ++i;
    if (i == params.size()) return false;  // reported by AnimatorController::Problems
    bool v = values_[i];
    // The choice yields whether the condition fails: a trigger fails when unset, a bool when it
    // differs from the wanted value.
    if (params[i].type == AnimatorParameterType::Trigger ? !v : v != c.value) return false;
  }
  return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  const auto& params = controller_->parameters();
  // Only triggers this transition names are cleared; others stay set for a later transition.
  for (const auto& c : t.conditions)
    for (size_t i = 0; i < params.size(); ++i)
      if (params[i].name == c.parameter && params[i].type == AnimatorParameterType::Trigger)
        values_[i] = false;
}

const AnimatorTransition* Animator::FindConditionTransition() const {
  // Any-state transitions first, then the current state's, each in the order they were added.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : controller_->transitions()) {
      bool fromAny = t.from.empty();
      if ((pass == 0) != fromAny || t.hasExitTime || t.conditions.empty()) continue;
      if (!fromAny && t.from != stateName_) continue;
      // Without this, an any-state transition on a bool that stays true would restart its own
      // target on every Advance.
      if (fromAny && t.to == stateName_ && !t.canTransitionToSelf) continue;
      if (ConditionsHold(t)) return &t;
    }
  }
  return nullptr;
}

// Works in unwrapped normalized time and returns the transition crossed first between fromN and
// toN; on a tie the one added first wins. crossing is written only when one is found.
const AnimatorTransition* Animator::FindExitTransition(double fromN, double toN, double* crossing) const {
  const AnimatorTransition* best = nullptr;
  double bestAt = 0;
  for (const auto& t : controller_->transitions()) {
    if (!t.hasExitTime || t.from != stateName_ || t.from.empty()) continue;
    double exit = std::max(0.0f, t.exitTime);
    double at;
    if (!current_.loop()) {
      // A finished clip stays eligible: the transition goes as soon as its conditions hold.
      if (toN < exit) continue;
      // An exit point already behind counts as now, so the playhead never moves back: exit 1 with
      // fromN 1.4 gives 1.4.
      at = std::max(fromN, exit);
    } else {
      // A looping state passes the exit point once per loop: exit, exit + 1, ...
      double k = std::max(0.0, std::ceil(fromN - exit));
      // With exit 0.25 and fromN 1.5, k is 2 and the next crossing is 2.25. An exit of 1.5 from 0
      // keeps k at 0, so it is first crossed halfway through the second loop.
      at = exit + k;
      if (at == fromN && !freshState_ && at > 0) at += 1;  // passed at the end of the last advance
      if (at > toN) continue;
    }
    if (!ConditionsHold(t)) continue;
    if (!best || at < bestAt) {
      best = &t;
      bestAt = at;
    }
  }
  if (best) *crossing = bestAt;
  return best;
}

void Animator::Take(const AnimatorTransition& t) {
  ConsumeTriggers(t);
  if (const AnimatorState* target = controller_->FindState(t.to)) Enter(*target, 0);
}

bool Animator::FireEvents(double from, double to, bool includeStart) {
  const AnimationClip* clip = current_.clip.get();
  if (!clip || clip->events().empty() || to < from) return true;
  double len = clip->length();
  std::vector<PendingEvent> due;
  for (const auto& e : clip->events()) {
    // k is the first loop whose occurrence could matter. For a 2 s loop with an event at 0.5, the
    // window 3 to 7 starts at k = 1: 2.5 is already past, 4.5 and 6.5 are due, and 8.5 ends the
    // search.
    double k = clip->loop() ? std::max(0.0, std::floor((from - e.time) / len)) : 0;
    for (; static_cast<int>(due.size()) < kMaxEventsPerAdvance; k += 1) {
      double at = k * len + e.time;
      if (at > to) break;
      if (at > from || (includeStart && at == from)) due.push_back(PendingEvent{at, &e});
      if (!clip->loop()) break;
    }
  }
  // Occurrences were gathered event by event: events at 0.2 and 0.8 in a 1 s loop arrive as 0.2,
  // 1.2, 0.8, 1.8 and must be put in playing order.
  std::stable_sort(due.begin(), due.end(),
                   [](const PendingEvent& a, const PendingEvent& b) { return a.at < b.at; });
  const unsigned generation = generation_;
  // The clip stays alive even if a handler swaps the controller: `current_` holds it until we return.
  std::shared_ptr<const AnimationClip> keep = current_.clip;
  for (const auto& p : due) {
    // A handler that asks for the state time sees the moment of its own event, not the end of the
    // step.
    stateTime_ = p.at;
    if (!gameObject()->SendMessage(p.event->operation, p.event->value)) {
      std::string key = "event:" + p.event->operation;
      if (warned_.insert(key).second)
        Log::Warning("Animator on '" + gameObject()->name + "': animation event '" + p.event->operation +
                     "' of clip '" + clip->name() + "' has no receiver");
    }
    // The remaining events belong to a state that is no longer playing, so they are dropped.
    if (generation_ != generation || !isActiveAndEnabled()) return false;
  }
  return true;
}

void Animator::Advance(float seconds) {
  if (!controller_ || !gameObject()) return;
  EnsureStarted();
  if (!hasState_) return;
  double remaining = static_cast<double>(seconds) * speed;
  // Zero, negative or NaN time stops here, before any transition is tried, so triggers set while
  // frozen stay set.
  if (!(remaining > 0)) return;

  if (const AnimatorTransition* t = FindConditionTransition()) Take(*t);

  for (int hops = 0; hops <= kMaxTransitionsPerAdvance && remaining > 0; ++hops) {
    double rate = std::max(0.0f, current_.speed);
    // A state with speed 0 or less never reaches its exit time; only a condition transition or
    // Play leaves it.
    if (rate <= 0) break;
    double len = current_.length();
    double from = stateTime_;
    double to = from + remaining * rate;
    double crossing = 0;
    // After the last permitted hop no exit is sought, so the final pass spends the remaining time
    // in the state it reached.
    const AnimatorTransition* exit =
        hops < kMaxTransitionsPerAdvance ? FindExitTransition(from / len, to / len, &crossing) : nullptr;
    double stop = exit ? crossing * len : to;
    const unsigned generation = generation_;
    if (!FireEvents(from, stop, freshState_)) {
      // A handler played another state or hid the object: that is where this frame ends.
      if (generation_ != generation && isActiveAndEnabled()) ApplyPose();
      return;
    }
    stateTime_ = stop;
    freshState_ = false;
    if (!exit) break;
    // Converts clip time back to animator time. At rate 2, going from 0.5 s to an exit at 1 s uses
    // 0.25 s; the rest plays in the next state.
    remaining -= (stop - from) / rate;
    Take(*exit);
  }
  ApplyPose();
}
