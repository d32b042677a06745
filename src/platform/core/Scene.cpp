#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"

namespace {
Scene* g_current = nullptr;
// Every live scene, so a scene that dies is unlinked from the "current before me" chain of the others
// (a loading scene dies before the game scene it made).
std::vector<Scene*> g_live;
// A frame is at most Time::maximumDeltaTime long, so this only bounds a game that shrinks the step.
constexpr int kMaxPhysicsStepsPerFrame = 20;
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)), previous_(g_current) {
  if (!g_current) Time::Reset();
  g_current = this;
  g_live.push_back(this);
}

Scene::~Scene() {
  tearingDown_ = true;
  // Objects first (their OnDisable/OnDestroy may still talk to systems), then the systems.
  // Index loop: an OnDestroy may still add objects; they are woken and torn down in turn.
  for (size_t i = 0; i < roots_.size(); ++i) NotifyDestroyed(roots_[i].get());
  roots_.clear();
  systems_.clear();
  if (g_current == this) g_current = previous_;
  g_live.erase(std::find(g_live.begin(), g_live.end(), this));
  for (Scene* other : g_live)
    if (other->previous_ == this) other->previous_ = previous_;
}

Scene* Scene::current() {
  return g_current;
}
void Scene::MakeCurrent() {
  g_current = this;
}

GameObject* Scene::CreateObject(std::string objectName) {
  return Add(std::make_unique<GameObject>(std::move(objectName)));
}

GameObject* Scene::Add(std::unique_ptr<GameObject> tree, GameObject* parent) {
  if (!tree) return nullptr;
  if (parent) return parent->AddChild(std::move(tree));
  GameObject* raw = tree.get();
  raw->parent_ = nullptr;
  roots_.push_back(std::move(tree));
  raw->EnterScene(this, true);
  return raw;
}

namespace {
GameObject* FindActive(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
  for (const auto& g : list) {
    if (!g->activeInHierarchy()) continue;
    if (g->name == name) return g.get();
    if (GameObject* found = FindActive(g->children(), name)) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* Scene::Find(std::string_view objectName) const {
  return FindActive(roots_, objectName);
}

void Scene::Register(Component* c) {
  c->serial_ = nextSerial_++;
  ++liveComponents_;
}

void Scene::RefreshPasses(Component* c) {
  const bool runs = c->started_ && c->enableDelivered_ && !c->destroyed_;
  auto place = [&](ComponentList& list, uint8_t noStep) {
    if (runs && !(c->noStep_ & noStep))
      list.Add(c, c->serial_);
    else
      list.Remove(c, c->serial_);
  };
  place(fixedUpdates_, Component::kNoFixedUpdate);
  place(updates_, Component::kNoUpdate);
  place(lateUpdates_, Component::kNoLateUpdate);
}

void Scene::NoteSequences(Component* c) {
  if (c->serial_ != 0) sequenced_.Add(c, c->serial_);
}

void Scene::ScheduleStart(Component* c) {
  pendingStart_.emplace_back(c);
}

void Scene::RunStarts() {
  // A Start may activate more components; they start in this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].get();
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    RefreshPasses(c);
    c->Start();
  }
  pendingStart_.clear();
}

// One pass over a list: a component whose step turns out to be the engine's empty one leaves the list.
template <typename Step>
void Scene::RunPass(ComponentList& list, uint8_t noStep, Step step) {
  list.ForEach([&](Component* c) {
    step(c);
    if (c->noStep_ & noStep) list.Remove(c, c->serial_);
  });
}

void Scene::RunFixedUpdates() {
  RunPass(fixedUpdates_, Component::kNoFixedUpdate, [](Component* c) { c->FixedUpdate(); });
}

void Scene::RunSequences() {
  sequenced_.ForEach([this](Component* c) {
    if (c->destroyed_ || !c->ResumeSequences()) sequenced_.Remove(c, c->serial_);
  });
}

// The whole frame, top to bottom; docs/engine.md describes each step.
void Scene::Frame(float realSeconds) {
  // NaN and negative frame times count as 0, so a bad clock never poisons Time::time.
  Time::unscaledDeltaTime = realSeconds > 0 ? std::min(realSeconds, Time::maximumDeltaTime) : 0.0f;
  const float feel = Time::feelScale > 0 ? Time::feelScale : 0.0f;
  const float scale = Time::timeScale > 0 ? Time::timeScale * feel : 0.0f;
  Time::deltaTime = std::min(Time::unscaledDeltaTime * scale, Time::maximumDeltaTime);
  Time::unscaledTime += Time::unscaledDeltaTime;
  Time::time += Time::deltaTime;
  ++Time::frameCount;

  // A scene's first frame starts what it was built with before any input reaches it: a click in that
  // frame would otherwise act on managers and panels that have not started (and then undo it).
  if (!firstFrameRun_) {
    firstFrameRun_ = true;
    RunStarts();
  }
  // 1. platform events, input routing, UI handlers
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnFrameBegin();
  // 2. Start of components that became active since the last frame
  RunStarts();
  // 3. physics steps of fixed scaled time
  fixedAccumulator_ += Time::deltaTime;
  const float frameDelta = Time::deltaTime;
  for (int steps = 0; fixedAccumulator_ + 1e-9 >= Time::fixedDeltaTime && steps < kMaxPhysicsStepsPerFrame;
       ++steps) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    Time::deltaTime = Time::fixedDeltaTime;  // what a physics-step callback reads
    RunFixedUpdates();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnFixedStep(Time::fixedDeltaTime);
    Time::deltaTime = frameDelta;
  }
  if (fixedAccumulator_ > Time::fixedDeltaTime) fixedAccumulator_ = 0;  // a frame too long to catch up
  // 4. Update
  RunPass(updates_, Component::kNoUpdate, [](Component* c) { c->Update(); });
  // 5. sequences whose waits are over
  RunSequences();
  // 6. LateUpdate
  RunPass(lateUpdates_, Component::kNoLateUpdate, [](Component* c) { c->LateUpdate(); });
  // 7. end of frame: delayed destroys that are due, then the destroy queue, then the systems' frame end
  ProcessDestroys();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnFrameEnd();
  // 8. render
  if (renderEnabled_)
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnRender();
}

float Scene::physicsStepFraction() const {
  if (!(Time::fixedDeltaTime > 0)) return 0;
  return std::clamp(float(fixedAccumulator_ / Time::fixedDeltaTime), 0.0f, 1.0f);
}

void Scene::BeginDraw() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnDrawBegin();
}

void Scene::EndDraw() {
  for (size_t i = systems_.size(); i-- > 0;) systems_[i].second->OnDrawEnd();
}

void Scene::Destroy(GameObject* object, float delaySeconds) {
  if (!object || tearingDown_) return;
  if (object->scene_ != this) {
    Log::Warning("Destroy refused: " + object->name + " is not an object of scene " + name_);
    return;
  }
  if (delaySeconds > 0) {
    delayed_.push_back({Ref<GameObject>(object), Time::time + static_cast<double>(delaySeconds)});
    return;
  }
  if (object->destroyQueued_) return;
  object->destroyQueued_ = true;
  destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || tearingDown_) return;
  if (!component->gameObject_ || component->gameObject_->scene_ != this) {
    Log::Warning("Destroy refused: the component is not on an object of scene " + name_);
    return;
  }
  componentDestroyQueue_.emplace_back(component);
}

void Scene::DestroyImmediate(GameObject* object) {
  if (!object) return;
  DestroyNow(object);
  Compact();
}

void Scene::NotifyDestroyed(GameObject* object) {
  for (size_t i = 0; i < object->components_.size(); ++i) DestroyComponentNow(object->components_[i].get());
  for (size_t i = 0; i < object->children_.size(); ++i) NotifyDestroyed(object->children_[i].get());
}

void Scene::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  // Marked first: a callback below that destroys the component again does nothing, and
  // GetComponent no longer finds it.
  c->destroyed_ = true;
  needsCompact_ = true;
  NoteStructureChanged();
  if (c->awoken_) --liveComponents_;
  RefreshPasses(c);
  if (c->enableDelivered_) {
    c->enableDelivered_ = false;
    c->OnDisable();
  }
  c->StopAllSequences();
  if (c->awoken_) c->OnDestroy();
}

void Scene::DestroyNow(GameObject* object) {
  Ref<GameObject> ref(object);
  NotifyDestroyed(object);
  if (!ref) return;
  // Unregister before the objects are freed: the pass lists hold raw pointers.
  Compact();
  NoteStructureChanged();
  auto& list = object->parent_ ? object->parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& g) { return g.get() == object; });
  if (it != list.end()) list.erase(it);
}

void Scene::ProcessDestroys() {
  // Delayed destroys that are due join the queue; the rest keep their order.
  if (!delayed_.empty()) {
    size_t keep = 0;
    for (size_t i = 0; i < delayed_.size(); ++i) {
      GameObject* g = delayed_[i].object.get();
      if (!g) continue;  // gone already
      if (Time::IsDue(delayed_[i].due)) {
        Destroy(g);
      } else {
        if (keep != i) delayed_[keep] = std::move(delayed_[i]);
        ++keep;
      }
    }
    delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(keep), delayed_.end());
  }
  // OnDestroy handlers may destroy more; loop until both queues are empty. Within a batch every
  // OnDisable/OnDestroy runs before anything is freed.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    componentBatch_.swap(componentDestroyQueue_);
    for (auto& ref : componentBatch_)
      if (Component* c = ref.get()) DestroyComponentNow(c);
    Compact();
    for (auto& ref : componentBatch_) {
      Component* c = ref.get();
      if (!c) continue;  // listed twice
      auto& owned = c->gameObject_->components_;
      auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == c; });
      if (it != owned.end()) owned.erase(it);
      NoteStructureChanged();
    }
    componentBatch_.clear();

    objectBatch_.swap(destroyQueue_);
    for (auto& ref : objectBatch_)
      if (GameObject* g = ref.get()) NotifyDestroyed(g);
    Compact();
    FreeBatch(objectBatch_);
    objectBatch_.clear();
  }
}

void Scene::FreeBatch(std::vector<Ref<GameObject>>& batch) {
  for (auto& ref : batch)
    if (GameObject* g = ref.get()) g->freeing_ = true;
  // Each list that holds a freed object is compacted once (not one search per object).
  bool anyRoot = false;
  parentScratch_.clear();
  for (auto& ref : batch) {
    GameObject* g = ref.get();
    if (!g) continue;
    bool underFreed = false;  // goes with a freed ancestor
    for (GameObject* p = g->parent_; p && !underFreed; p = p->parent_) underFreed = p->freeing_;
    if (underFreed) continue;
    if (g->parent_)
      parentScratch_.push_back(g->parent_);
    else
      anyRoot = true;
  }
  std::sort(parentScratch_.begin(), parentScratch_.end());
  parentScratch_.erase(std::unique(parentScratch_.begin(), parentScratch_.end()), parentScratch_.end());
  auto freeFrom = [](std::vector<std::unique_ptr<GameObject>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& g) { return g->freeing_; }),
               list.end());
  };
  NoteStructureChanged();
  for (GameObject* p : parentScratch_) freeFrom(p->children_);
  if (anyRoot) freeFrom(roots_);
  parentScratch_.clear();
}

void Scene::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  auto gone = [](const Component* c) { return c->destroyed_; };
  fixedUpdates_.Drop(gone);
  updates_.Drop(gone);
  lateUpdates_.Drop(gone);
  sequenced_.Drop(gone);
}

void Scene::SortSystems() {
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const auto& a, const auto& b) { return a.second->order() < b.second->order(); });
}

void Destroy(GameObject* object, float delaySeconds) {
  if (object && object->scene()) object->scene()->Destroy(object, delaySeconds);
}

void Destroy(Component* component) {
  if (component && component->gameObject() && component->gameObject()->scene())
    component->gameObject()->scene()->Destroy(component);
}

namespace {
// The frame clock runs with every frame (and restarts with the first scene): reset, not checked. A scene
// left alive by a test is named.
[[maybe_unused]] const bool kTimeRegistered =
    ProcessState::Register("Time", ProcessState::Lifetime::Run, [] { Time::Reset(); });
[[maybe_unused]] const bool kScenesRegistered = ProcessState::Register(
    "Scene::current and the live scenes", ProcessState::Lifetime::Run,
    [] {
      g_current = nullptr;
      g_live.clear();
    },
    [] { return g_current == nullptr && g_live.empty(); });
}  // namespace
