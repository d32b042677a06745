/*
 * Checks Template, which wraps a builder function, and Instantiate, which turns it into objects of
 * the current scene. Each copy runs the builder again, while the prototype is built once, belongs
 * to no scene and never wakes, so its values can be read without side effects. The placement tests
 * make sure a copy already stands where it was asked to when its Awake runs, whatever its parent
 * does to the coordinates.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "support/LogExpectations.h"
#include "support/TestScene.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
// Counts the builder's runs, for copies and prototype alike. The builder holds this and hands out
// a reference to the journal, so the object must stay in place while the template or its probes
// are in use.
struct Counted {
  Journal journal;
  int builds = 0;
  Template tpl{"Enemy", [this] {
                 ++builds;
                 auto g = std::make_unique<GameObject>("ignored: the template names its root");
                 g->AddComponent<Probe>(journal, "enemy");
                 g->AddComponent<Marker>(42);
                 g->CreateChild("LowestPoint")->transform().localPosition = {0, -1.5f, 0};
                 return g;
               }};
};

// Records where its object stood when it woke.
class PlacementProbe : public Component {
 public:
  Vector3 positionAtAwake;
  float rotationAtAwake = 0;
  void Awake() override {
    positionAtAwake = transform().position();
    rotationAtAwake = transform().rotation();
  }
};
}  // namespace

TEST(Template, CopiesAreFreshTreesNamedAfterTheTemplate) {
  Counted c;  // outlives the scene, whose teardown still writes into its journal
  TestScene t;
  GameObject* one = Instantiate(c.tpl);
  GameObject* two = Instantiate(c.tpl);
  EXPECT_EQ(c.builds, 2);
  EXPECT_NE(one, two);
  EXPECT_EQ(one->name, "Enemy (Clone)");
  EXPECT_EQ(c.tpl.name(), "Enemy");
  EXPECT_EQ(one->children()[0]->name, "LowestPoint");
  EXPECT_EQ(t->roots().size(), 2u);
  // Build gives the plain template name; the "(Clone)" suffix comes with Instantiate.
  EXPECT_EQ(c.tpl.Build()->name, "Enemy");
}

TEST(Template, ThePrototypeIsBuiltOnceAndNeverWakes) {
  Counted c;  // outlives the scene, whose teardown still writes into its journal
  TestScene t;
  const GameObject& proto = c.tpl.prototype();
  // The same address again and still one build: the tree is kept after the first call.
  EXPECT_EQ(&c.tpl.prototype(), &proto);
  EXPECT_EQ(c.builds, 1);
  EXPECT_EQ(proto.name, "Enemy");
  EXPECT_EQ(proto.scene(), nullptr);
  EXPECT_EQ(c.tpl.Proto<Marker>()->value, 42);
  EXPECT_FLOAT_EQ(proto.transform().Find("LowestPoint")->localPosition.y, -1.5f);
  Instantiate(c.tpl);
  t.StepFrames(3);
  // One build for the prototype and one for the copy; the copy is not made from the prototype's
  // tree.
  EXPECT_EQ(c.builds, 2);
  EXPECT_EQ(t->roots().size(), 1u);
  // Only the copy's probe ran.
  auto lines = c.journal.Take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "enemy.Awake"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "enemy.Start"), 1);
}

TEST(Template, InstantiateAtAWorldPlacementUnderAnyParent) {
  struct Case {
    const char* name;
    Vector3 parentPosition;
    float parentRotation;
    Vector3 parentScale;
  } cases[] = {
      {"no parent", {}, 0, {1, 1, 1}},
      {"moved and rotated parent", {3, 4, 1}, 90, {1, 1, 1}},
      {"mirrored parent", {-2, 0, 0}, 0, {-1, 1, 1}},
      {"mirrored, rotated, scaled parent", {1, 1, 0}, 45, {-2, 2, 1}},
  };
  Template tpl("Coin", [] {
    auto g = std::make_unique<GameObject>();
    g->AddComponent<PlacementProbe>();
    return g;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestScene t;
    GameObject* parent = nullptr;
    // Turned into a std::string so that the texts are compared and not two pointers.
    if (std::string(c.name) != "no parent") {
      parent = t->CreateObject("parent");
      parent->transform().localPosition = c.parentPosition;
      parent->transform().localRotation = c.parentRotation;
      parent->transform().localScale = c.parentScale;
    }
    // Position and angle are world values, so the local ones must undo the parent. Under the
    // mirrored parent at x -2 with scale -1, world x 5 needs local x -7, since -2 + (-1 * -7) = 5.
    GameObject* coin = Instantiate(tpl, {5, -2, 3}, 30, parent);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->parent(), parent);
    auto* probe = coin->GetComponent<PlacementProbe>();
    for (Vector3 p : {coin->transform().position(), probe->positionAtAwake}) {
      EXPECT_NEAR(p.x, 5, 1e-4);
      EXPECT_NEAR(p.y, -2, 1e-4);
      EXPECT_NEAR(p.z, 3, 1e-4);
    }
    // Compared as a difference of angles, because 390 or -330 would be the same rotation as 30.
    EXPECT_NEAR(Mathf::DeltaAngle(coin->transform().rotation(), 30), 0, 1e-3);
    EXPECT_NEAR(Mathf::DeltaAngle(probe->rotationAtAwake, 30), 0, 1e-3);
  }
}

TEST(Template, InstantiateUnderAParentKeepsTheLocalPlacement) {
  TestScene t;
  Template tpl("Floor", [] {
    auto g = std::make_unique<GameObject>();
    g->transform().localPosition = {0, 4, 0};
    return g;
  });
  GameObject* building = t->CreateObject("building");
  building->transform().localPosition = {10, 0, 0};
  // Without a placement argument the builder's local (0, 4, 0) stays, and the parent at x 10
  // carries it to world x 10.
  GameObject* floor = Instantiate(tpl, building);
  EXPECT_EQ(floor->parent(), building);
  EXPECT_FLOAT_EQ(floor->transform().localPosition.y, 4);
  EXPECT_FLOAT_EQ(floor->transform().position().x, 10);
}

TEST(Template, NoBuilderMakesAnEmptyObjectAndNoSceneMakesNothing) {
  Template empty("Empty", nullptr);
  // Keeps the refusal off stderr; quiet lines still reach the history.
  Log::SetQuiet(true);
  EXPECT_EQ(Instantiate(empty), nullptr);  // no scene at all
  ExpectLogWarning("Instantiate of Empty refused: no current scene");
  Log::SetQuiet(false);
  // Made only now, because the call above has to find no current scene.
  TestScene t;
  GameObject* g = Instantiate(empty);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->name, "Empty (Clone)");
  EXPECT_THAT(g->components(), IsEmpty());
}
