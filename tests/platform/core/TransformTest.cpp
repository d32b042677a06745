/*
 * Checks the conversion between local and world placement through chains of moved, rotated, scaled
 * and mirrored parents. One table of cases feeds three tests: reading world values, writing them,
 * and moving an object under a new parent and back to the root. Each case gets a new scene, in
 * which the parents are built from the outermost inwards before the child is placed. The last test
 * looks up children by path and by index.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "support/TestScene.h"

namespace {
// Wide enough for the float rounding that builds up over a few rotations and for the six-digit
// sines and cosines in the table.
constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kEps);
  EXPECT_NEAR(actual.y, expected.y, kEps);
  EXPECT_NEAR(actual.z, expected.z, kEps);
}

// Degrees equal modulo 360.
void ExpectAngle(float actual, float expected) {
  EXPECT_NEAR(Mathf::DeltaAngle(actual, expected), 0, kEps);
}

// Values relative to the parent, or to the world for a root object; the rotation is in degrees
// about the z axis.
struct Placement {
  Vector3 position;
  float rotation;
  Vector3 scale;
};

void Place(Transform& t, const Placement& p) {
  t.localPosition = p.position;
  t.localRotation = p.rotation;
  t.localScale = p.scale;
}

// A parent chain (outermost first) and a child's local placement, with the child's expected world values.
struct WorldCase {
  const char* name;
  std::vector<Placement> parents;
  Placement child;
  // For the mirrored and rotated parent, the child's (1, 0) is first mirrored to (-1, 0) and then
  // turned by 90 degrees to (0, -1). Scale comes before rotation, and the parent's position is
  // added last.
  Vector3 position;
  // A mirror reverses the sense of the child's angle: under the parent mirrored in x and turned by
  // 90, a local 30 gives 90 - 30 = 60.
  float rotation;
  Vector3 lossyScale;
  // Kept apart from the rotation because a mirror in x flips this axis: at a world rotation of 60
  // the mirrored child points to (-0.5, -0.866), not to (0.5, 0.866).
  Vector2 right;  // world direction of the child's local x axis
};

// Built on the first call and shared by the tests, which get it as const and so cannot change each
// other's cases.
const std::vector<WorldCase>& WorldCases() {
  static const std::vector<WorldCase> cases = {
      {"root", {}, {{1, 2, 3}, 30, {2, 2, 1}}, {1, 2, 3}, 30, {2, 2, 1}, {0.866025f, 0.5f}},
      {"moved parent",
       {{{10, 0, 1}, 0, {1, 1, 1}}},
       {{1, 2, 3}, 0, {1, 1, 1}},
       {11, 2, 4},
       0,
       {1, 1, 1},
       {1, 0}},
      {"rotated parent",
       {{{10, 0, 0}, 90, {1, 1, 1}}},
       {{1, 0, 0}, 10, {1, 1, 1}},
       {10, 1, 0},
       100,
       {1, 1, 1},
       {-0.173648f, 0.984808f}},
      {"scaled parent",
       {{{0, 0, 0}, 0, {2, 3, 1}}},
       {{1, 1, 5}, 0, {1, 1, 1}},
       {2, 3, 5},
       0,
       {2, 3, 1},
       {1, 0}},
      {"mirrored parent",
       {{{5, 0, 0}, 0, {-1, 1, 1}}},
       {{2, 1, 0}, 30, {1, 1, 1}},
       {3, 1, 0},
       -30,
       {-1, 1, 1},
       {-0.866025f, 0.5f}},
      {"mirrored and rotated parent",
       {{{0, 0, 0}, 90, {-1, 1, 1}}},
       {{1, 0, 0}, 30, {1, 1, 1}},
       {0, -1, 0},
       60,
       {-1, 1, 1},
       {-0.5f, -0.866025f}},
      {"two mirrors cancel",
       {{{0, 0, 0}, 0, {-1, 1, 1}}, {{0, 0, 0}, 0, {-1, 1, 1}}},
       {{1, 0, 0}, 30, {1, 1, 1}},
       {1, 0, 0},
       30,
       {1, 1, 1},
       {0.866025f, 0.5f}},
      {"mirror below a rotation",
       {{{0, 0, 0}, 90, {1, 1, 1}}, {{1, 0, 0}, 0, {-1, 1, 1}}},
       {{1, 0, 0}, 0, {1, 1, 1}},
       {0, 0, 0},
       90,
       {-1, 1, 1},
       {0, -1}},
  };
  return cases;
}

// Builds the parent chain of a case in a scene and returns the innermost parent (null for none).
GameObject* BuildParents(Scene& scene, const WorldCase& c) {
  GameObject* at = nullptr;
  for (const Placement& p : c.parents) {
    // The first placement becomes a root of the scene, and each later one a child of the object
    // made just before it.
    at = at ? at->CreateChild("parent") : scene.CreateObject("parent");
    Place(at->transform(), p);
  }
  return at;
}
}  // namespace

TEST(Transform, WorldValuesGoThroughTheParents) {
  for (const WorldCase& c : WorldCases()) {
    SCOPED_TRACE(c.name);
    TestScene t;
    GameObject* parent = BuildParents(t.scene(), c);
    GameObject* child = parent ? parent->CreateChild("child") : t->CreateObject("child");
    Place(child->transform(), c.child);
    const Transform& tr = child->transform();
    ExpectNear(tr.position(), c.position);
    ExpectAngle(tr.rotation(), c.rotation);
    ExpectNear(tr.lossyScale(), c.lossyScale);
    Vector2 right = tr.right();
    EXPECT_NEAR(right.x, c.right.x, kEps);
    EXPECT_NEAR(right.y, c.right.y, kEps);
    // The matrix agrees with position(), and inverts.
    Vector2 origin = tr.TransformPoint({0, 0});
    EXPECT_NEAR(origin.x, c.position.x, kEps);
    EXPECT_NEAR(origin.y, c.position.y, kEps);
    // An uneven point such as (3, -2) also shows swapped axes or a lost sign, which the origin
    // would hide.
    Vector2 back = tr.InverseTransformPoint(tr.TransformPoint({3, -2}));
    EXPECT_NEAR(back.x, 3, kEps);
    EXPECT_NEAR(back.y, -2, kEps);
  }
}

TEST(Transform, SettingWorldValuesReadsThemBack) {
  for (const WorldCase& c : WorldCases()) {
    SCOPED_TRACE(c.name);
    TestScene t;
    GameObject* parent = BuildParents(t.scene(), c);
    GameObject* child = parent ? parent->CreateChild("child") : t->CreateObject("child");
    // The setters take world values and must solve for the local ones through the whole chain,
    // including its mirrors.
    child->transform().SetPosition({7, -3, 2});
    child->transform().SetRotation(-45);
    ExpectNear(child->transform().position(), {7, -3, 2});
    ExpectAngle(child->transform().rotation(), -45);
    // The move follows the world axes: although the child is turned by -45 degrees, (7, -3)
    // becomes exactly (8, -2).
    child->transform().Translate({1, 1, 0});
    ExpectNear(child->transform().position(), {8, -2, 2});
  }
}

TEST(Transform, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
  for (const WorldCase& c : WorldCases()) {
    SCOPED_TRACE(c.name);
    TestScene t;
    GameObject* newParent = BuildParents(t.scene(), c);
    // The root case has no parent to move under.
    if (!newParent) continue;
    GameObject* g = t->CreateObject("g");
    Place(g->transform(), {{4, 5, 6}, 20, {1, 1, 1}});
    // By default the world placement is kept and the local values are recomputed. Under the
    // mirrored parent at x = 5, world x 4 becomes local (4 - 5) / -1 = 1, and world rotation 20
    // becomes local -20.
    g->SetParent(newParent);
    EXPECT_EQ(g->parent(), newParent);
    ExpectNear(g->transform().position(), {4, 5, 6});
    ExpectAngle(g->transform().rotation(), 20);
    ExpectNear(g->transform().lossyScale(), {1, 1, 1});
    // Back to the root, keeping the local values this time.
    Vector3 local = g->transform().localPosition;
    g->SetParent(nullptr, false);
    // With false the local numbers stay as they are, and without a parent they are now the world
    // position.
    ExpectNear(g->transform().position(), local);
    // An object that returns to the top level goes to the end of the roots.
    EXPECT_EQ(t->roots().back().get(), g);
  }
}

TEST(Transform, FindsChildrenByPath) {
  TestScene t;
  GameObject* root = t->CreateObject("root");
  GameObject* body = root->CreateChild("Body");
  GameObject* head = body->CreateChild("Head");
  head->SetActive(false);     // inactive children count
  root->CreateChild("Body");  // a second "Body": the first wins
  Transform& tr = root->transform();
  EXPECT_EQ(tr.Find("Body"), &body->transform());
  EXPECT_EQ(tr.Find("Body/Head"), &head->transform());
  // A name without a slash is not searched for deeper down, so Head needs its full path from the
  // root.
  EXPECT_EQ(tr.Find("Head"), nullptr);  // direct children only
  EXPECT_EQ(tr.Find("Body/Missing"), nullptr);
  EXPECT_EQ(tr.childCount(), 2);
  EXPECT_EQ(tr.GetChild(0), &body->transform());
  // With two children the valid indexes are 0 and 1; one outside that range gives null instead of
  // failing.
  EXPECT_EQ(tr.GetChild(2), nullptr);
  EXPECT_EQ(tr.GetChild(-1), nullptr);
  EXPECT_EQ(head->transform().parent(), &body->transform());
}
