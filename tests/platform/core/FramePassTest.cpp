#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Scene.h"
#include "support/TestScene.h"

using ::testing::ElementsAre;

namespace {
// A component with no per-frame step of its own (a sprite, a marker, a stage's settings).
class Quiet : public Component {};
}  // namespace

// The frame visits only what has a step of its own and runs: its cost follows what runs.
TEST(FramePasses, VisitOnlyStartedActiveComponentsWithAStepOfTheirOwn) {
  Journal j;
  TestScene t;
  for (int i = 0; i < 50; ++i) t->CreateObject("quiet")->AddComponent<Quiet>();
  auto* a = t->CreateObject("a")->AddComponent<Probe>(j, "a");
  auto* b = t->CreateObject("b")->AddComponent<Probe>(j, "b");
  t.StepFrames(2);
  EXPECT_EQ(t->updatingCount(), 2u);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(t->updatingCount(), 1u);
  a->SetEnabled(false);
  EXPECT_EQ(t->updatingCount(), 0u);
  a->SetEnabled(true);
  b->gameObject()->SetActive(true);
  EXPECT_EQ(t->updatingCount(), 2u);
  Destroy(a->gameObject());
  t.StepFrames(1);
  EXPECT_EQ(t->updatingCount(), 1u);
}

// Hiding and showing keeps a component's place in the order of Awake; one shown during a pass runs in
// that pass when it comes after the one showing it, and waits for the next frame when it comes before.
TEST(FramePasses, ShownComponentsKeepTheirPlaceAndRunWhenThePassReachesThem) {
  Journal j;
  TestScene t;
  auto* a = t->CreateObject("a")->AddComponent<Probe>(j, "a");
  auto* b = t->CreateObject("b")->AddComponent<Probe>(j, "b");
  auto* c = t->CreateObject("c")->AddComponent<Probe>(j, "c");
  for (Probe* p : {a, b, c}) p->logUpdates = false;
  t.StepFrames(1);
  a->gameObject()->SetActive(false);
  c->gameObject()->SetActive(false);
  t.StepFrames(1);
  b->logUpdates = true;
  j.Take();
  // b shows a (before it) and c (after it) in its Update.
  b->onUpdate = [&] {
    a->gameObject()->SetActive(true);
    c->gameObject()->SetActive(true);
    a->logUpdates = c->logUpdates = true;
  };
  t.StepFrames(1);
  EXPECT_THAT(j.Take(), ElementsAre("b.FixedUpdate", "b.Update", "a.OnEnable", "c.OnEnable", "c.Update",
                                    "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"));
  b->onUpdate = nullptr;
  t.StepFrames(1);
  EXPECT_THAT(j.Take(), ElementsAre("a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update", "b.Update",
                                    "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"));
}

// Many components leaving during a pass, one destroyed at once from another's step, and new ones made
// during it: the pass goes on with the right components, each once.
TEST(FramePasses, PassSurvivesRemovalsDestroysAndAdditionsDuringIt) {
  Journal j;
  TestScene t;
  std::vector<Probe*> probes;
  for (int i = 0; i < 40; ++i) {
    probes.push_back(t->CreateObject("p")->AddComponent<Probe>(j, std::to_string(i)));
    probes.back()->logUpdates = false;
  }
  t.StepFrames(1);
  for (int i : {30, 34, 36, 39}) probes[size_t(i)]->onUpdate = [&j, i] { j.Add("ran " + std::to_string(i)); };
  probes[0]->onUpdate = [&] {
    for (int i = 1; i < 30; ++i) probes[size_t(i)]->gameObject()->SetActive(false);
    t->DestroyImmediate(probes[35]->gameObject());
    t->CreateObject("new")->AddComponent<Probe>(j, "new");
    probes[0]->onUpdate = nullptr;
  };
  j.Take();
  t.StepFrames(1);
  // The new component wakes at once and starts next frame: no Update in the frame it was made.
  std::vector<std::string> seen;
  for (const std::string& line : j.Take())
    if (line.rfind("ran ", 0) == 0 || line.rfind("new.", 0) == 0 || line.rfind("35.", 0) == 0)
      seen.push_back(line);
  EXPECT_THAT(seen, ElementsAre("35.OnDisable", "35.OnDestroy", "new.Awake", "new.OnEnable", "ran 30",
                                "ran 34", "ran 36", "ran 39"));
  EXPECT_EQ(t->updatingCount(), 40u - 29u - 1u);
  t.StepFrames(1);
  EXPECT_EQ(t->updatingCount(), 40u - 29u - 1u + 1u);
}
