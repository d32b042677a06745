/*
 * Builds keyframed curves and timed events, then turns a clip time into property values. AddKey
 * and AddEvent insert in time order, and Evaluate's binary search depends on that order. A too
 * short length or an outlying event time is adjusted with a warning rather than rejected.
 * GetAnimatedProperty and SetAnimatedProperty tie a property to its transform field; SampleAt and
 * Animator's pose writing both go through the setter.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace {
// A clip must last some time, or normalized time and looping would divide by zero.
constexpr float kMinimumLength = 1.0f / 1000;
}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The returns above leave time between the first and last keys, so a later key and one before it
  // both exist. With keys (0 s, 10) and (2 s, 30), time 0.5 gives f = 0.25 and the result 15.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
  auto prev = next - 1;
  float span = next->time - prev->time;
  if (span <= 0) return next->value;
  float f = (time - prev->time) / span;
  return prev->value + (next->value - prev->value) * f;
}

AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop)
    : name_(std::move(name)), length_(lengthSeconds), loop_(loop) {
  // The negated comparison also catches NaN, which a plain less-than test would let through.
  if (!(length_ >= kMinimumLength)) {
    Log::Warning("AnimationClip '" + name_ + "': length " + std::to_string(lengthSeconds) +
                 " s is too short, using 0.001 s");
    length_ = kMinimumLength;
  }
}

AnimationClip& AnimationClip::AddKey(const std::string& path, AnimatedProperty property, float time,
                                     float value) {
  auto curve = std::find_if(curves_.begin(), curves_.end(), [&](const AnimationCurve& c) {
    return c.path == path && c.property == property;
  });
  if (curve == curves_.end()) {
    curves_.push_back(AnimationCurve{path, property, {}});
    // push_back may reallocate curves_, so the iterator is taken afresh.
    curve = curves_.end() - 1;
  }
  auto& keys = curve->keys;
  auto at = std::lower_bound(keys.begin(), keys.end(), time,
                             [](const AnimationKey& k, float t) { return k.time < t; });
  // An equal time overwrites, so AddKey never leaves two keys at one time: with keys at 0, 1 and
  // 2, adding at 1 replaces and adding at 1.5 inserts before 2.
  if (at != keys.end() && at->time == time)
    at->value = value;
  else
    keys.insert(at, AnimationKey{time, value});
  return *this;
}

AnimationClip& AnimationClip::AddRotationKey(const std::string& path, float time, float degrees) {
  return AddKey(path, AnimatedProperty::LocalRotation, time, degrees);
}

AnimationClip& AnimationClip::AddPositionKey(const std::string& path, float time, Vector2 localPosition) {
  AddKey(path, AnimatedProperty::LocalPositionX, time, localPosition.x);
  return AddKey(path, AnimatedProperty::LocalPositionY, time, localPosition.y);
}

AnimationClip& AnimationClip::AddScaleKey(const std::string& path, float time, Vector2 localScale) {
  AddKey(path, AnimatedProperty::LocalScaleX, time, localScale.x);
  return AddKey(path, AnimatedProperty::LocalScaleY, time, localScale.y);
}

AnimationClip& AnimationClip::AddEvent(float time, std::string operation, std::any value) {
  // In a 1 s clip an event at 1.2 s moves to 1 s, where the playhead can still reach it.
  float clamped = std::clamp(time, 0.0f, length_);
  if (clamped != time)
    Log::Warning("AnimationClip '" + name_ + "': event '" + operation + "' at " + std::to_string(time) +
                 " s lies outside the clip, moved to " + std::to_string(clamped) + " s");
  // Stable: events at one time fire in the order they were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), clamped,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, AnimationEvent{clamped, std::move(operation), std::move(value)});
  return *this;
}

const AnimationCurve* AnimationClip::FindCurve(const std::string& path, AnimatedProperty property) const {
  // The result points into curves_ and holds only until another curve is added.
  for (const auto& c : curves_)
    if (c.path == path && c.property == property) return &c;
  return nullptr;
}

void AnimationClip::SampleAt(Transform& root, float t) const {
  // Clamps even a looping clip: 2.5 s into a 2 s loop samples the end, not 0.5 s, so wrapping is
  // up to the caller.
  float at = std::clamp(t, 0.0f, length_);
  for (const auto& c : curves_)
    if (Transform* target = root.Find(c.path)) SetAnimatedProperty(*target, c.property, c.Evaluate(at));
}

float GetAnimatedProperty(const Transform& t, AnimatedProperty property) {
  // A new enumerator needs a case here and in SetAnimatedProperty; without them it reads as 0 and
  // writes nothing.
  switch (property) {
    case AnimatedProperty::LocalRotation:
      return t.localRotation;
    case AnimatedProperty::LocalPositionX:
      return t.localPosition.x;
    case AnimatedProperty::LocalPositionY:
      return t.localPosition.y;
    case AnimatedProperty::LocalScaleX:
      return t.localScale.x;
    case AnimatedProperty::LocalScaleY:
      return t.localScale.y;
  }
  return 0;
}

void SetAnimatedProperty(Transform& t, AnimatedProperty property, float value) {
  switch (property) {
    case AnimatedProperty::LocalRotation:
      t.localRotation = value;
      break;
    case AnimatedProperty::LocalPositionX:
      t.localPosition.x = value;
      break;
    case AnimatedProperty::LocalPositionY:
      t.localPosition.y = value;
      break;
    case AnimatedProperty::LocalScaleX:
      t.localScale.x = value;
      break;
    case AnimatedProperty::LocalScaleY:
      t.localScale.y = value;
      break;
  }
}
