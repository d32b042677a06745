#pragma once

#include <any>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"

class Transform;

// The local transform values a clip can animate. Depth (z) is never animated.
enum class AnimatedProperty { LocalRotation, LocalPositionX, LocalPositionY, LocalScaleX, LocalScaleY };

// One key of a curve: a value at a clip time (seconds).
struct AnimationKey {
  float time = 0;
  float value = 0;
};

// The keys of one property of one transform, sorted by time. Between keys the value is interpolated
// linearly; before the first key it holds the first value, after the last key the last value.
struct AnimationCurve {
  std::string path;  // relative to the animated object: "" is the object itself, "arm/hand" a grandchild
  AnimatedProperty property = AnimatedProperty::LocalRotation;
  std::vector<AnimationKey> keys;

  float Evaluate(float time) const;
};

// A named operation delivered to the animated object (GameObject::SendMessage) when playback passes `time`.
struct AnimationEvent {
  float time = 0;  // seconds of clip time, 0..length
  std::string operation;
  std::any value;  // empty: an operation without a value
};

// Keyframed motion of a small tree of transforms plus timed events, built in code by the scene builders.
// Invariants: length > 0 (a smaller value is raised to a minimum), curves' keys sorted by time, events sorted
// by time. A clip is shared between animators as shared_ptr<const AnimationClip>; it holds no playback state.
class AnimationClip {
 public:
  explicit AnimationClip(std::string name, float lengthSeconds, bool loop = false);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }

  // Adds (or replaces, at an equal time) one key; keeps the curve sorted. Returns *this for chaining.
  AnimationClip& AddKey(const std::string& path, AnimatedProperty property, float time, float value);
  AnimationClip& AddRotationKey(const std::string& path, float time, float degrees);
  AnimationClip& AddPositionKey(const std::string& path, float time, Vector2 localPosition);
  AnimationClip& AddScaleKey(const std::string& path, float time, Vector2 localScale);
  AnimationClip& AddEvent(float time, std::string operation, std::any value = {});

  const std::vector<AnimationCurve>& curves() const { return curves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }
  // The curve of that path and property, or null.
  const AnimationCurve* FindCurve(const std::string& path, AnimatedProperty property) const;

  // Writes the pose at clip time t (clamped to 0..length) onto the tree under root. Paths that do not
  // resolve are skipped.
  void SampleAt(Transform& root, float t) const;

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<AnimationCurve> curves_;
  std::vector<AnimationEvent> events_;
};

// Reads and writes one animated property of a transform.
float GetAnimatedProperty(const Transform& t, AnimatedProperty property);
void SetAnimatedProperty(Transform& t, AnimatedProperty property, float value);
