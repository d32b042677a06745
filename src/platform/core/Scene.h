#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/ComponentList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"

class Template;

// Owns the root objects of a running scene and steps them through the frame (docs/engine.md):
//   1 systems' frame begin (input, UI)   2 Start of newly active components
//   3 physics steps: FixedUpdate, then systems' fixed step (physics, trigger contacts)
//   4 Update   5 sequences   6 LateUpdate   7 destroy queue, delayed destroys   8 render
// There is one current scene; the newest live scene is current. Its destructor destroys every object
// (OnDisable, OnDestroy), so the game's single instances clear themselves between tests.
class Scene {
 public:
  explicit Scene(std::string name = "Scene");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene* current();
  void MakeCurrent();
  const std::string& name() const { return name_; }

  // A new empty root object.
  GameObject* CreateObject(std::string objectName);
  // Takes a detached tree into the scene (under parent, or as a root, last in order); then runs
  // Awake/OnEnable where active. Null tree: nothing happens, returns null.
  GameObject* Add(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Changes whenever the tree's shape, an object's activity in the hierarchy, the components on an
  // object or a component's enabled flag may have changed (never on moves): what walks the tree each
  // frame may keep what it found while this stays the same.
  uint64_t structureVersion() const { return structureVersion_; }
  void NoteStructureChanged() { ++structureVersion_; }
  GameObject* Find(std::string_view objectName) const;

  // Runs one frame of realSeconds (negative or not finite: 0; capped by Time::maximumDeltaTime,
  // scaled by Time::timeScale).
  void Frame(float realSeconds);
  // How far the physics clock is between its last step and the next: 0..1 (the accumulated scaled time
  // that did not make a step, over Time::fixedDeltaTime).
  float physicsStepFraction() const;
  // Called by whatever draws the scene, before and after it draws: systems' OnDrawBegin / OnDrawEnd.
  void BeginDraw();
  void EndDraw();
  // Whether step 8 draws this frame (headless runs draw only when a screenshot is due).
  void SetRenderEnabled(bool on) { renderEnabled_ = on; }

  // Destroy at the end of this frame (with everything below it), or at the end of the first frame by
  // which delaySeconds of scaled time have passed. Until then the object lives on and runs as usual;
  // afterwards every Ref to it (and to its components and children) reads empty.
  // Objects of other scenes or detached trees are refused with a log line.
  void Destroy(GameObject* object, float delaySeconds = 0);
  void Destroy(Component* component);
  // Destroys at once; only for teardown and tools, never from inside a callback of the object.
  void DestroyImmediate(GameObject* object);

  // The scene's system of type T, made on first use.
  template <typename T>
  T& System();
  template <typename T>
  T* FindSystem() const;

  // Counters for tests and benchmarks: every awoken component, and those a frame visits in its
  // Update pass (started, enabled, on an active object, with an Update of its own).
  size_t componentCount() const { return liveComponents_; }
  size_t updatingCount() const { return updates_.liveCount(); }

 private:
  friend class GameObject;
  friend class Component;
  void Register(Component* c);
  void ScheduleStart(Component* c);
  void RunStarts();
  void RunFixedUpdates();
  // Puts c into the pass lists it belongs to now, or takes it out: a component is visited by a pass
  // while it is started, enabled and on an active object and has that step of its own.
  void RefreshPasses(Component* c);
  void NoteSequences(Component* c);
  template <typename Step>
  static void RunPass(ComponentList& list, uint8_t noStep, Step step);
  void RunSequences();
  void ProcessDestroys();
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* c);
  void NotifyDestroyed(GameObject* object);
  void FreeBatch(std::vector<Ref<GameObject>>& batch);
  void Compact();
  void SortSystems();

  struct Delayed {
    Ref<GameObject> object;
    double due;
  };

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  size_t liveComponents_ = 0;  // awoken and not destroyed
  uint64_t nextSerial_ = 1;    // the next Awake's place in the order
  uint64_t structureVersion_ = 0;
  // What each pass visits (see RefreshPasses); components with running sequences for step 5.
  ComponentList fixedUpdates_;
  ComponentList updates_;
  ComponentList lateUpdates_;
  ComponentList sequenced_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  // Reused between frames so the end of a frame allocates nothing once warmed up.
  std::vector<Ref<GameObject>> objectBatch_;
  std::vector<Ref<Component>> componentBatch_;
  std::vector<GameObject*> parentScratch_;
  std::vector<GameObject*> enterScratch_;  // see GameObject::EnterScene
  std::vector<Delayed> delayed_;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
  double fixedAccumulator_ = 0;
  bool renderEnabled_ = true;
  bool firstFrameRun_ = false;  // the scene's first frame has begun
  bool needsCompact_ = false;
  bool tearingDown_ = false;
  Scene* previous_ = nullptr;
};

template <typename T>
T* Scene::FindSystem() const {
  for (const auto& [type, sys] : systems_)
    if (type == std::type_index(typeid(T))) return static_cast<T*>(sys.get());
  return nullptr;
}

template <typename T>
T& Scene::System() {
  if (T* found = FindSystem<T>()) return *found;
  auto owned = std::make_unique<T>(*this);
  T* raw = owned.get();
  systems_.emplace_back(std::type_index(typeid(T)), std::move(owned));
  SortSystems();
  return *raw;
}

// Game-facing shorthands on the current scene.
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component);
