#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "support/LogExpectations.h"
#include "support/TestScene.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
using Lines = std::vector<std::string>;

// A template of a root probe with one child probe; the child starts inactive when asked.
Template ParentChild(Journal& j, bool childActive = true, bool rootActive = true) {
  return Template("Pair", [&j, childActive, rootActive] {
    auto root = std::make_unique<GameObject>();
    root->AddComponent<Probe>(j, "root");
    root->CreateChild("Child")->AddComponent<Probe>(j, "child");
    root->children()[0]->SetActive(childActive);
    root->SetActive(rootActive);
    return root;
  });
}

// Records the scene systems' hooks into the journal of the test that installed it.
Journal* g_systemJournal = nullptr;
class RecordingSystem : public SceneSystem {
 public:
  explicit RecordingSystem(Scene&) {}
  void OnFrameBegin() override { g_systemJournal->Add("system.FrameBegin"); }
  void OnFixedStep(float dt) override {
    g_systemJournal->Add("system.FixedStep");
    EXPECT_FLOAT_EQ(dt, 0.02f);
  }
  void OnFrameEnd() override { g_systemJournal->Add("system.FrameEnd"); }
  void OnRender() override { g_systemJournal->Add("system.Render"); }
};

class Sequenced : public Probe {
 public:
  using Probe::Probe;
  Journal* journal = nullptr;
  Sequence IStep() {
    journal->Add("seq.first");
    co_await NextFrame();
    journal->Add("seq.resumed");
  }
};
}  // namespace

TEST(Lifecycle, ActiveCopyWakesInsideInstantiateAfterTheWholeTreeIsInTheScene) {
  Journal j;  // outlives the scene, whose teardown still writes into it
  TestScene t;
  Template pair = ParentChild(j);
  bool childInSceneAtRootAwake = false;
  GameObject* copy = Instantiate(pair);
  ASSERT_NE(copy, nullptr);
  EXPECT_THAT(j.Take(), ElementsAre("root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"));

  // Seen from inside Awake: a second copy whose root looks at its child.
  Template looking("Looking", [&] {
    auto root = std::make_unique<GameObject>();
    root->CreateChild("Child")->AddComponent<Marker>();
    auto* p = root->AddComponent<Probe>(j, "looker");
    p->onAwake = [p, &childInSceneAtRootAwake] {
      GameObject* child = p->gameObject()->children()[0].get();
      childInSceneAtRootAwake = child->scene() == Scene::current() && child->activeInHierarchy();
    };
    return root;
  });
  Instantiate(looking);
  EXPECT_TRUE(childInSceneAtRootAwake);
  j.Take();

  t.StepFrames(1);
  EXPECT_THAT(j.Take(),
              ElementsAre("root.Start", "child.Start", "looker.Start", "root.Update", "child.Update",
                          "looker.Update", "root.LateUpdate", "child.LateUpdate", "looker.LateUpdate"));
}

TEST(Lifecycle, FrameRunsItsStepsInOrder) {
  Scene scene;  // a plain scene: render is on
  Journal j;
  g_systemJournal = &j;
  scene.System<RecordingSystem>();
  GameObject* g = scene.CreateObject("g");
  g->SetActive(false);  // hooks are set before it wakes
  auto* p = g->AddComponent<Sequenced>(j, "p");
  p->journal = &j;
  p->onAwake = [p] { p->StartSequence("IStep", p->IStep()); };
  p->onUpdate = [g] { Destroy(g); };
  g->SetActive(true);
  GameObject* delayed = scene.CreateObject("delayed");
  delayed->AddComponent<Probe>(j, "d")->logUpdates = false;
  scene.Destroy(delayed, 0.01f);
  EXPECT_THAT(j.Take(), ElementsAre("p.Awake", "seq.first", "p.OnEnable", "d.Awake", "d.OnEnable"));

  // The scene's first frame starts what the scene was built with before its input is routed.
  scene.Frame(0.02f);  // exactly one physics step
  EXPECT_THAT(j.Take(),
              ElementsAre("p.Start", "d.Start", "system.FrameBegin", "p.FixedUpdate", "system.FixedStep",
                          "p.Update", "seq.resumed", "p.LateUpdate", "p.OnDisable", "p.OnDestroy",
                          "d.OnDisable", "d.OnDestroy", "system.FrameEnd", "system.Render"));
  scene.SetRenderEnabled(false);
  scene.Frame(0.01f);
  EXPECT_THAT(j.Take(), ElementsAre("system.FrameBegin", "system.FrameEnd"));
  // Later frames route input first, then start what became active since the last frame.
  GameObject* late = scene.CreateObject("late");
  late->AddComponent<Probe>(j, "e")->logUpdates = false;
  EXPECT_THAT(j.Take(), ElementsAre("e.Awake", "e.OnEnable"));
  scene.Frame(0.01f);
  EXPECT_THAT(j.Take(), ElementsAre("system.FrameBegin", "e.Start", "system.FixedStep", "system.FrameEnd"));
  scene.Destroy(late);  // gone before the journal it writes to
  scene.Frame(0.01f);
  g_systemJournal = nullptr;
}

TEST(Lifecycle, InactiveCopyWakesWhenFirstShownAndStartsTheFrameAfter) {
  struct Case {
    const char* name;
    bool rootActive, childActive;
    Lines atInstantiate;
    Lines atShow;  // after showing whatever was hidden
    Lines nextFrameStarts;
  };
  const Case cases[] = {
      {"inactive root",
       false,
       true,
       {},
       {"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"},
       {"root.Start", "child.Start"}},
      {"inactive child",
       true,
       false,
       {"root.Awake", "root.OnEnable"},
       {"child.Awake", "child.OnEnable"},
       {"child.Start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal j;  // outlives the scene, whose teardown still writes into it
    TestScene t;
    Template pair = ParentChild(j, c.childActive, c.rootActive);
    GameObject* copy = Instantiate(pair);
    EXPECT_EQ(j.Take(), c.atInstantiate);
    t.StepFrames(3);
    for (auto& line : j.Take())
      EXPECT_THAT(line, ::testing::Not(::testing::StartsWith(c.rootActive ? "child" : "")));
    GameObject* hidden = c.rootActive ? copy->children()[0].get() : copy;
    hidden->SetActive(true);
    EXPECT_EQ(j.Take(), c.atShow);
    for (auto* p : copy->GetComponentsInChildren<Probe>()) p->logUpdates = false;
    t.StepFrames(1);
    EXPECT_EQ(j.Take(), c.nextFrameStarts);
  }
}

TEST(Lifecycle, EnableAndDisableFollowActiveInHierarchy) {
  Journal j;  // outlives the scene, whose teardown still writes into it
  TestScene t;
  GameObject* parent = t->CreateObject("parent");
  parent->AddComponent<Probe>(j, "parent");
  GameObject* child = parent->CreateChild("child");
  child->AddComponent<Probe>(j, "child");
  j.Take();

  parent->SetActive(false);
  EXPECT_THAT(j.Take(), ElementsAre("parent.OnDisable", "child.OnDisable"));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(false);  // no change, no callback
  EXPECT_THAT(j.Take(), IsEmpty());

  child->SetActive(false);  // hidden below a hidden parent: nothing changes in the hierarchy
  EXPECT_THAT(j.Take(), IsEmpty());
  parent->SetActive(true);
  EXPECT_THAT(j.Take(), ElementsAre("parent.OnEnable"));
  child->SetActive(true);
  EXPECT_THAT(j.Take(), ElementsAre("child.OnEnable"));
}

TEST(Lifecycle, StartsOnceAndNotWhileHidden) {
  Journal j;  // outlives the scene, whose teardown still writes into it
  TestScene t;
  GameObject* g = t->CreateObject("g");
  auto* p = g->AddComponent<Probe>(j, "p");
  p->logUpdates = false;
  g->SetActive(false);  // hidden before its first frame
  t.StepFrames(5);
  EXPECT_THAT(j.Take(), ElementsAre("p.Awake", "p.OnEnable", "p.OnDisable"));
  g->SetActive(true);
  t.StepFrames(1);
  EXPECT_THAT(j.Take(), ElementsAre("p.OnEnable", "p.Start"));
  g->SetActive(false);
  g->SetActive(true);
  t.StepFrames(2);
  EXPECT_THAT(j.Take(), ElementsAre("p.OnDisable", "p.OnEnable"));
}

TEST(Lifecycle, DisabledComponentWakesButDoesNotEnableStartOrUpdate) {
  Journal j;  // outlives the scene, whose teardown still writes into it
  TestScene t;
  GameObject* g = t->CreateObject("g");
  g->SetActive(false);
  auto* p = g->AddComponent<Probe>(j, "p");
  p->SetEnabled(false);
  g->SetActive(true);
  t.StepFrames(2);
  EXPECT_THAT(j.Take(), ElementsAre("p.Awake"));
  EXPECT_FALSE(p->isActiveAndEnabled());
  p->SetEnabled(true);
  EXPECT_THAT(j.Take(), ElementsAre("p.OnEnable"));
  t.StepFrames(1);  // the third frame holds a physics step
  EXPECT_THAT(j.Take(), ElementsAre("p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"));
  p->SetEnabled(false);
  t.StepFrames(1);
  EXPECT_THAT(j.Take(), ElementsAre("p.OnDisable"));
}

TEST(Lifecycle, HidingAnotherObjectMidFrameSkipsItsLaterSteps) {
  Journal j;  // outlives the scene, whose teardown still writes into it
  TestScene t;
  auto* a = t->CreateObject("a")->AddComponent<Probe>(j, "a");
  auto* b = t->CreateObject("b")->AddComponent<Probe>(j, "b");
  t.StepFrames(1);
  j.Take();
  a->onUpdate = [b] { b->gameObject()->SetActive(false); };
  t.StepFrames(1);
  EXPECT_THAT(j.Take(),
              ElementsAre("a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable", "a.LateUpdate"));
}

TEST(Lifecycle, DestroyHappensAtTheEndOfTheFrameAndEmptiesRefs) {
  Journal j;  // outlives the scene, whose teardown still writes into it
  TestScene t;
  GameObject* g = t->CreateObject("g");
  auto* p = g->AddComponent<Probe>(j, "p");
  auto* child = g->CreateChild("child")->AddComponent<Marker>();
  Ref<GameObject> object = g;
  Ref<Probe> component = p;
  Ref<Marker> childComponent = child;
  Ref<Component> asBase = component;  // upcast keeps the same life
  t.StepFrames(1);
  j.Take();

  p->onUpdate = [g] { Destroy(g); };
  t.StepFrames(1);
  // It still ran its LateUpdate: destruction waits for the end of the frame.
  EXPECT_THAT(j.Take(),
              ElementsAre("p.FixedUpdate", "p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"));
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_FALSE(childComponent);
  EXPECT_FALSE(asBase);
  EXPECT_EQ(component.get(), nullptr);
  EXPECT_TRUE(t->roots().empty());
  EXPECT_EQ(t->componentCount(), 0u);
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
  Journal j;  // outlives the scene, whose teardown still writes into it
  TestScene t;
  GameObject* g = t->CreateObject("g");
  auto* p = g->AddComponent<Probe>(j, "p");
  g->AddComponent<Marker>(7);
  Ref<Probe> ref = p;
  Destroy(p);
  Destroy(p);                              // twice is once
  EXPECT_EQ(g->GetComponent<Probe>(), p);  // until the end of the frame
  t.StepFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(g->GetComponent<Probe>(), nullptr);
  ASSERT_NE(g->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(g->components().size(), 1u);
  EXPECT_EQ(Log::Count("p.OnDestroy"), 0);  // journal lines are not log lines
  EXPECT_THAT(j.Take(), ElementsAre("p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate",
                                    "p.OnDisable", "p.OnDestroy"));
}

TEST(Lifecycle, OnDestroyChainsFinishInTheSameFrame) {
  Journal j;  // outlives the scene, whose teardown still writes into it
  TestScene t;
  auto* a = t->CreateObject("a")->AddComponent<Probe>(j, "a");
  auto* b = t->CreateObject("b")->AddComponent<Probe>(j, "b");
  auto* c = t->CreateObject("c")->AddComponent<Probe>(j, "c");
  GameObject* keep = t->CreateObject("keep");
  for (auto* p : {a, b, c}) p->logUpdates = false;
  a->onDestroy = [b] { Destroy(b->gameObject()); };
  b->onDestroy = [b, c] {
    Destroy(c->gameObject());
    Destroy(b->gameObject());  // itself again: ignored
  };
  // By now a was freed in an earlier batch of this frame: only a Ref can tell.
  Ref<Probe> aRef = a;
  bool aGoneAtC = false;
  c->onDestroy = [aRef, &aGoneAtC] {
    aGoneAtC = !aRef;
    if (aRef) Destroy(aRef->gameObject());
  };
  t.StepFrames(1);
  j.Take();
  a->onUpdate = [a] { Destroy(a->gameObject()); };
  t.StepFrames(1);
  EXPECT_THAT(j.Take(), ElementsAre("a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy", "c.OnDisable",
                                    "c.OnDestroy"));
  EXPECT_TRUE(aGoneAtC);
  ASSERT_EQ(t->roots().size(), 1u);
  EXPECT_EQ(t->roots()[0].get(), keep);
}

TEST(Lifecycle, ParentAndChildDestroyedInTheSameFrame) {
  for (bool parentFirst : {true, false}) {
    SCOPED_TRACE(parentFirst ? "parent first" : "child first");
    Journal j;  // outlives the scene, whose teardown still writes into it
    TestScene t;
    GameObject* parent = t->CreateObject("parent");
    parent->AddComponent<Probe>(j, "parent")->logUpdates = false;
    GameObject* child = parent->CreateChild("child");
    child->AddComponent<Probe>(j, "child")->logUpdates = false;
    GameObject* sibling = parent->CreateChild("sibling");
    GameObject* other = t->CreateObject("other");
    other->CreateChild("otherChild");
    Ref<GameObject> childRef = child, siblingRef = sibling;
    if (parentFirst) {
      Destroy(parent);
      Destroy(child);
    } else {
      Destroy(child);
      Destroy(parent);
    }
    j.Take();
    t.StepFrames(1);
    Lines lines = j.Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "parent.OnDestroy"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "child.OnDestroy"), 1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(siblingRef);
    ASSERT_EQ(t->roots().size(), 1u);
    EXPECT_EQ(t->roots()[0].get(), other);
    EXPECT_EQ(other->children().size(), 1u);
  }
}

TEST(Lifecycle, DestroyingOneChildKeepsTheOrderOfTheOthers) {
  TestScene t;
  GameObject* parent = t->CreateObject("parent");
  for (const char* n : {"a", "b", "c", "d"}) parent->CreateChild(n);
  Destroy(parent->children()[1].get());
  Destroy(parent->children()[3].get());
  t.StepFrames(1);
  ASSERT_EQ(parent->children().size(), 2u);
  EXPECT_EQ(parent->children()[0]->name, "a");
  EXPECT_EQ(parent->children()[1]->name, "c");
}

TEST(Lifecycle, DelayedDestroyCountsScaledTime) {
  TestScene t;
  GameObject* g = t->CreateObject("g");
  Ref<GameObject> ref = g;
  Destroy(g, 0.5f);
  t.StepFrames(29);
  EXPECT_TRUE(ref);
  Time::timeScale = 0;  // paused: the delay does not run out
  t.StepFrames(100);
  EXPECT_TRUE(ref);
  Time::timeScale = 1;
  t.StepFrames(1);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, DelayedDestroyOfAnObjectAlreadyGoneIsHarmless) {
  TestScene t;
  GameObject* g = t->CreateObject("g");
  Destroy(g, 0.1f);
  Destroy(g);
  t.StepFrames(20);
  EXPECT_TRUE(t->roots().empty());
}

TEST(Lifecycle, InstantiateFromAwakeStartAndUpdate) {
  Journal j;  // outlives the scene, whose teardown still writes into it
  TestScene t;
  Template spawned("Spawned", [&j] {
    auto g = std::make_unique<GameObject>();
    g->AddComponent<Probe>(j, "spawned")->logUpdates = false;
    return g;
  });
  struct Case {
    const char* hook;
    Lines atCall;     // journal right after the hook's own frame step
    Lines nextFrame;  // the frame after
  };
  const Case cases[] = {
      // Starts follow the order of OnEnable: the copy was enabled first.
      {"Awake",
       {"spawner.Awake", "spawned.Awake", "spawned.OnEnable", "spawner.OnEnable"},
       {"spawned.Start", "spawner.Start"}},
      // A Start that copies a template: the copy starts in the same Start step.
      {"Start", {"spawner.Start", "spawned.Awake", "spawned.OnEnable", "spawned.Start"}, {}},
      // Copied during Update: woken at once, started the next frame.
      {"Update", {"spawner.Start", "spawned.Awake", "spawned.OnEnable"}, {"spawned.Start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook);
    TestScene inner;
    j.Take();
    GameObject* host = inner->CreateObject("host");
    host->SetActive(false);
    auto* spawner = host->AddComponent<Probe>(j, "spawner");
    spawner->logUpdates = false;
    bool once = false;
    auto spawn = [&] {
      if (!once) Instantiate(spawned);
      once = true;
    };
    if (std::string(c.hook) == "Awake") spawner->onAwake = spawn;
    if (std::string(c.hook) == "Start") spawner->onStart = spawn;
    if (std::string(c.hook) == "Update") spawner->onUpdate = spawn;
    host->SetActive(true);
    if (std::string(c.hook) != "Awake") {
      j.Take();
      inner.StepFrames(1);
    }
    EXPECT_EQ(j.Take(), c.atCall);
    inner.StepFrames(1);
    EXPECT_EQ(j.Take(), c.nextFrame);
    EXPECT_EQ(inner->roots().size(), 2u);
  }
}

TEST(Lifecycle, TeardownDisablesAndDestroysEverythingEvenIfOnDestroySpawns) {
  Journal j;
  Template effect("Effect", [&j] {
    auto g = std::make_unique<GameObject>();
    g->AddComponent<Probe>(j, "effect");
    return g;
  });
  {
    TestScene t;
    auto* p = t->CreateObject("p")->AddComponent<Probe>(j, "p");
    p->onDestroy = [&] { Instantiate(effect); };
    j.Take();
  }
  EXPECT_THAT(j.Take(), ElementsAre("p.OnDisable", "p.OnDestroy", "effect.Awake", "effect.OnEnable",
                                    "effect.OnDisable", "effect.OnDestroy"));
  EXPECT_EQ(Scene::current(), nullptr);
}

TEST(Lifecycle, DestroyOutsideTheSceneIsRefused) {
  TestScene t;
  Template tpl("Lonely", nullptr);
  const GameObject& proto = tpl.prototype();
  t->Destroy(const_cast<GameObject*>(&proto));
  t.StepFrames(1);
  EXPECT_EQ(&tpl.prototype(), &proto);
  ExpectLogWarning("Destroy refused: Lonely is not an object of scene TestScene");
}
