/*
 * Handles a component's enabled state, its message handlers by name and its coroutine sequences.
 * Each sequence is a heap entry that owns its coroutine frame; it takes its first step inside
 * StartSequence and later ones in ResumeSequences once its wait is over. Stopping only marks an
 * entry, and DestroyStoppedSequences erases finished ones. The running and resumingSequences_
 * flags hold that erasure back, so a step may stop its own sequence.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

// One running sequence of a component.
struct SequenceEntry {
  std::string name;
  Sequence::Handle handle;
  SequenceRoot root;
  bool running = false;  // inside resume: its frame must not be destroyed now
  bool stopped = false;

  // The body runs before root is destroyed, so the frame, whose promise points at root, goes
  // first.
  ~SequenceEntry() {
    if (handle) handle.destroy();
  }
  bool finished() const { return stopped || root.done; }
  // The frame test applies to each kind of wait: with w.frame 10 nothing is ready before frame 11,
  // and an Until predicate is not called earlier either.
  bool ready() const {
    const SequenceWait& w = root.wait;
    if (Time::frameCount <= w.frame) return false;
    switch (w.kind) {
      case SequenceWait::Kind::Seconds:
        return Time::IsDue(w.until);
      case SequenceWait::Kind::Frame:
        return true;
      case SequenceWait::Kind::Until:
        return !w.predicate || w.predicate();
      case SequenceWait::Kind::None:
        return true;
    }
    return true;
  }
  void Resume() {
    running = true;
    std::coroutine_handle<> at = root.resumeAt;
    // Cleared before resuming, since the step may store its next resume point and wait in root;
    // clearing afterwards would lose them.
    root.resumeAt = {};
    root.wait = {};
    if (at && !at.done()) at.resume();
    running = false;
  }
};

// Defined here because the header only forward-declares SequenceEntry, and destroying the
// unique_ptrs in sequences_ needs the full type.
Component::Component() = default;

Component::~Component() {
  sequences_.clear();
}

Transform& Component::transform() const {
  return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (gameObject_ && gameObject_->scene()) gameObject_->scene()->NoteStructureChanged();
  if (!gameObject_ || !gameObject_->scene() || !gameObject_->activeInHierarchy()) return;
  if (enabled) {
    gameObject_->ActivateComponent(this);
  } else if (enableDelivered_) {
    // Cleared before the callback, so an OnDisable that enables the component again gets a new
    // OnEnable through ActivateComponent.
    enableDelivered_ = false;
    gameObject_->scene()->RefreshPasses(this);
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::OnMessage(std::string operation, std::function<void(const std::any&)> handler) {
  // A second handler for the same name replaces the first.
  messages_[std::move(operation)] = std::make_shared<MessageHandler>(std::move(handler));
}

void Component::OnMessage(std::string operation, std::function<void()> handler) {
  OnMessage(std::move(operation), [h = std::move(handler)](const std::any&) { h(); });
}

bool Component::HandleMessage(std::string_view operation, const std::any& value) {
  auto it = messages_.find(operation);
  if (it == messages_.end() || !it->second || !*it->second) return false;
  // Held while it runs: the handler may register a new handler under its own name.
  std::shared_ptr<MessageHandler> handler = it->second;
  (*handler)(value);
  return true;
}

void Component::StartSequence(std::string name, Sequence sequence) {
  if (!gameObject_ || !gameObject_->scene() || !gameObject_->activeInHierarchy() || destroyed_) {
    Log::Warning("sequence " + name + " not started: its object is not active in a scene");
    return;
  }
  auto entry = std::make_unique<SequenceEntry>();
  entry->name = std::move(name);
  entry->handle = sequence.release();
  if (!entry->handle) return;
  // The promise keeps a pointer into the entry, which must not move: growing sequences_ relocates
  // the unique_ptrs but not root.
  entry->handle.promise().root = &entry->root;
  entry->root.resumeAt = entry->handle;
  SequenceEntry* raw = entry.get();
  sequences_.push_back(std::move(entry));
  gameObject_->scene()->NoteSequences(this);
  raw->Resume();
  if (raw->finished()) DestroyStoppedSequences();
}

void Component::StopSequence(std::string_view name) {
  bool any = false;
  for (auto& e : sequences_)
    if (e->name == name && !e->stopped) e->stopped = any = true;
  if (any) DestroyStoppedSequences();
}

void Component::StopAllSequences() {
  if (sequences_.empty()) return;
  for (auto& e : sequences_) e->stopped = true;
  DestroyStoppedSequences();
}

// A stopped entry still waiting for cleanup does not count.
bool Component::IsSequenceRunning(std::string_view name) const {
  return std::any_of(sequences_.begin(), sequences_.end(),
                     [&](const auto& e) { return e->name == name && !e->finished(); });
}

int Component::runningSequenceCount() const {
  return static_cast<int>(
      std::count_if(sequences_.begin(), sequences_.end(), [](const auto& e) { return !e->finished(); }));
}

void Component::DestroyStoppedSequences() {
  if (resumingSequences_) return;  // the resume loop cleans up once it is done
  // A sequence that is executing right now (it stopped itself or its owner) is destroyed after it
  // suspends, by the resume loop; every other finished one goes at once.
  sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                  [](const auto& e) { return e->finished() && !e->running; }),
                   sequences_.end());
}

bool Component::ResumeSequences() {
  // Index loop over entries present at the start: sequences started now already ran their first step.
  size_t count = sequences_.size();
  resumingSequences_ = true;
  // With 3 entries at the start and one added by a step, the last index visited is 2. Nothing is
  // erased meanwhile, so the indexes stay valid.
  for (size_t i = 0; i < count && i < sequences_.size(); ++i) {
    SequenceEntry* e = sequences_[i].get();
    if (e->finished() || e->running || !e->ready()) continue;
    e->Resume();
  }
  // Must come before the cleanup, which returns at once while this flag is set.
  resumingSequences_ = false;
  DestroyStoppedSequences();
  return !sequences_.empty();
}
