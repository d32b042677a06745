#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

class GameObject;
class Transform;
class Collider2D;
struct SequenceEntry;

// Behaviour attached to a scene object. Lifecycle (see docs/engine.md):
//   Awake      once, when the object is first active in a scene (inside Instantiate for active copies,
//              after the whole tree is in the scene); also for a disabled component
//   OnEnable   each time it becomes active and enabled;  OnDisable the reverse
//   Start      once, in the frame's Start step after its first OnEnable, before its first Update
//   FixedUpdate each physics step; Update and LateUpdate each frame, while active and enabled
//   OnDestroy  when destroyed at the end of the frame (or with the scene), if it ever woke
// Sequences started here end with the component and whenever its object is hidden.
// gameObject() is set after the constructor: constructors must not use transform().
class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;

  // Operations delivered by name (SendMessage, animation events). The handler gets the message's value.
  void OnMessage(std::string operation, std::function<void(const std::any&)> handler);
  // Shorthand for operations without a value.
  void OnMessage(std::string operation, std::function<void()> handler);
  bool HandleMessage(std::string_view operation, const std::any& value);

  // Runs the first step at once; later steps in the frame's sequence phase. Ignored (with a log line)
  // when the object is not active in a scene, as a hidden object runs no sequences. A sequence may stop
  // itself, restart itself or hide its own object: it then ends at its next co_await.
  void StartSequence(std::string name, Sequence sequence);
  // Stops every running sequence of that name on this component (none running: nothing happens).
  void StopSequence(std::string_view name);
  void StopAllSequences();
  bool IsSequenceRunning(std::string_view name) const;
  int runningSequenceCount() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // The engine's own versions only note that the component has no such step, so the scene stops
  // visiting it for that pass (an override never calls them).
  virtual void Update() { noStep_ |= kNoUpdate; }
  virtual void LateUpdate() { noStep_ |= kNoLateUpdate; }
  virtual void FixedUpdate() { noStep_ |= kNoFixedUpdate; }
  virtual void OnDestroy() {}

 public:
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

 private:
  friend class GameObject;
  friend class Scene;

  // Resumes the sequences whose waits are over; returns false when none remain.
  bool ResumeSequences();
  void DestroyStoppedSequences();

  enum : uint8_t { kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4 };

  GameObject* gameObject_ = nullptr;
  uint64_t serial_ = 0;  // order of Awake in its scene, from 1
  uint8_t noStep_ = 0;   // the per-frame steps found not overridden
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool resumingSequences_ = false;
  // Transparent lookup: SendMessage finds a handler by string_view without building a string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using MessageHandler = std::function<void(const std::any&)>;
  std::unordered_map<std::string, std::shared_ptr<MessageHandler>, NameHash, std::equal_to<>> messages_;
  std::vector<std::unique_ptr<SequenceEntry>> sequences_;
};

#include "platform/core/GameObject.h"

template <typename T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->template GetComponent<T>() : nullptr;
}
