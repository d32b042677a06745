/*
 * Checks what is drawn in which order, and where, without drawing: the tests ask RenderSystem for
 * its lists and the renderers for their corners and points. World renderers are listed back to
 * front, by world depth, then sortingOrder, then place in the tree; canvases have a list of their
 * own. The expected coordinates follow from the parents' position, rotation and scale. The last
 * test changes one scene step by step, to show that the kept order notices.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"

namespace {
// Turns the list into names, so that a failed comparison prints something readable.
std::vector<std::string> Names(const std::vector<Renderer*>& list) {
  std::vector<std::string> out;
  for (Renderer* r : list) out.push_back(r->gameObject()->name);
  return out;
}

// Without a parent the object becomes a root. z is local, so below a parent the depths add up, and
// the order of the calls sets the tree order among siblings.
SpriteRenderer* Add(GameObject* parent, Scene& scene, std::string name, float z, int order = 0) {
  GameObject* g = parent ? parent->CreateChild(std::move(name)) : scene.CreateObject(std::move(name));
  g->transform().localPosition.z = z;
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sortingOrder = order;
  return r;
}
}  // namespace

TEST(DrawOrder, FarToNearThenSortingOrderThenTreeOrder) {
  Scene scene;
  auto& render = scene.System<RenderSystem>();
  Add(nullptr, scene, "near", 0);
  Add(nullptr, scene, "far", 5);
  // Order 3 puts it after the other two at depth 2, though it was made before them, but not in
  // front of nearer objects.
  Add(nullptr, scene, "middle-on-top", 2, 3);
  Add(nullptr, scene, "middle-first", 2);
  Add(nullptr, scene, "middle-second", 2);
  GameObject* floor = scene.CreateObject("floor");
  floor->transform().localPosition.z = 1;
  Add(floor, scene, "on-floor", 0.5f);  // world z 1.5: children's depth adds up
  // The laser has the same depth and sorting order as "near" and was made later, so it comes last:
  // lines and sprites share one order.
  scene.CreateObject("laser")->AddComponent<LineRenderer>();
  EXPECT_EQ(Names(render.WorldDrawOrder()),
            (std::vector<std::string>{"far", "middle-first", "middle-second", "middle-on-top", "on-floor",
                                      "near", "laser"}));
}

TEST(DrawOrder, HiddenDisabledAndUIObjectsAreNotWorldRenderers) {
  Scene scene;
  auto& render = scene.System<RenderSystem>();
  Add(nullptr, scene, "shown", 0);
  Add(nullptr, scene, "hidden", 0)->gameObject()->SetActive(false);
  Add(nullptr, scene, "disabled", 0)->SetEnabled(false);
  GameObject* ui = scene.CreateObject("Canvas");
  ui->AddComponent<Canvas>();
  Add(ui, scene, "in-canvas", 0);
  EXPECT_EQ(Names(render.WorldDrawOrder()), (std::vector<std::string>{"shown"}));
}

TEST(DrawOrder, CanvasesBySortingOrder) {
  Scene scene;
  auto& render = scene.System<RenderSystem>();
  GameObject* top = scene.CreateObject("Dialogs");
  // Made first but with the higher order, so tree order alone would give the wrong result.
  top->AddComponent<Canvas>()->sortingOrder = 10;
  GameObject* menus = scene.CreateObject("Menus");
  menus->AddComponent<Canvas>();
  auto order = render.CanvasDrawOrder();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0]->gameObject()->name, "Menus");
  EXPECT_EQ(order[1]->gameObject()->name, "Dialogs");
}

TEST(SpriteRenderer, CornersFollowTheWorldTransform) {
  Scene scene;
  GameObject* parent = scene.CreateObject("enemy");
  parent->transform().localScale = {-1, 1, 1};  // mirrored: facing left
  parent->transform().localPosition = {2, 0, 0};
  GameObject* g = parent->CreateChild("arm");
  g->transform().localPosition = {1, 0, 0};
  g->transform().localRotation = 90;
  auto* r = g->AddComponent<SpriteRenderer>(nullptr, Color::white(), Vector2{2, 1});
  // With a size of 2 x 1 this pivot puts the local rectangle at x 0 to 2 and y -0.5 to 0.5.
  r->pivot = {0, 0.5f};  // the shoulder end
  Vector2 c[4];
  r->WorldCorners(c);
  // Local top-left (0, 0.5) -> rotated (-0.5, 0) -> +arm (0.5, 0) -> mirrored (-0.5, 0) -> +enemy (1.5, 0).
  EXPECT_NEAR(c[0].x, 1.5f, 1e-5);
  EXPECT_NEAR(c[0].y, 0, 1e-5);
  // Local top-right (2, 0.5) -> (-0.5, 2) -> (0.5, 2) -> (-0.5, 2) -> (1.5, 2).
  EXPECT_NEAR(c[1].x, 1.5f, 1e-5);
  EXPECT_NEAR(c[1].y, 2, 1e-5);
}

// The camera's view of 7.2 x 12.8 units at the origin, as a 720 x 1280 output: 100 pixels a unit.
TEST(SpriteRenderer, OnlyWhatLiesWhollyOutsideTheViewIsLeftOut) {
  Scene scene;
  // Screen x is 100 * x + 360 and screen y is 640 - 100 * y, since y points up in the world and
  // down on the screen.
  const Affine2 worldToScreen{100, 0, 0, -100, 360, 640};
  // The sprites are 1 x 1 and the right edge of the view is at x = 3.6. At 3.9 a sprite begins at
  // 3.4 and still shows; at 4.2 it begins at 3.7 and does not.
  struct Case {
    const char* what;
    Vector3 position;
    // In degrees. Turned by 45, a sprite reaches 0.707 from its centre instead of 0.5. With the
    // top of the view at 6.4, the one at 7.05 reaches down to 6.343, inside, and the one at 7.2 to
    // 6.493, outside.
    float rotation;
    bool outside;
  } cases[] = {
      {"in the middle", {0, 0, 0}, 0, false},
      {"straddling the right edge", {3.9f, 0, 0}, 0, false},
      {"just beyond the right edge", {4.2f, 0, 0}, 0, true},
      {"a floor far below", {0, -20, 0}, 0, true},
      {"beyond the top, turned so a corner reaches in", {0, 7.05f, 0}, 45, false},
      {"beyond the top, turned, but too far", {0, 7.2f, 0}, 45, true},
  };
  for (const Case& c : cases) {
    GameObject* g = scene.CreateObject(c.what);
    g->transform().localPosition = c.position;
    g->transform().localRotation = c.rotation;
    auto* r = g->AddComponent<SpriteRenderer>(nullptr, Color::white(), Vector2{1, 1});
    EXPECT_EQ(r->OutsideView(worldToScreen, 0, 0, 720, 1280), c.outside) << c.what;
  }
}

TEST(LineRenderer, LocalPointsFollowTheObject) {
  Scene scene;
  GameObject* g = scene.CreateObject("sight");
  g->transform().localPosition = {1, 1, 0};
  g->transform().localRotation = 90;
  auto* line = g->AddComponent<LineRenderer>();
  line->useWorldSpace = false;
  line->SetPositionCount(2);
  line->SetPosition(1, {5, 0, 0});
  line->SetPosition(7, {9, 9, 9});  // out of range: ignored
  // The write past the end neither grew the line nor stored a point, and reading there gives a
  // zero vector.
  EXPECT_EQ(line->GetPosition(7), Vector3{});
  auto world = line->WorldPoints();
  ASSERT_EQ(world.size(), 2u);
  EXPECT_NEAR(world[1].x, 1, 1e-5);
  // Local (5, 0) turned by 90 degrees is (0, 5), and the object's position (1, 1) makes it (1, 6).
  EXPECT_NEAR(world[1].y, 6, 1e-5);
  line->useWorldSpace = true;
  // The same stored point is now taken as it stands, without the object's transform.
  EXPECT_NEAR(line->WorldPoints()[1].x, 5, 1e-5);
}

// The order is kept between frames and must follow every change of the tree, each one applied in turn
// after the order was asked for (as a window asks every frame).
TEST(DrawOrder, FollowsEveryChangeOfTheTree) {
  Scene scene;
  auto& render = scene.System<RenderSystem>();
  SpriteRenderer* a = Add(nullptr, scene, "a", 0);
  SpriteRenderer* b = Add(nullptr, scene, "b", 0);
  GameObject* group = scene.CreateObject("group");
  SpriteRenderer* c = Add(group, scene, "c", 0);
  GameObject* ui = scene.CreateObject("ui");
  // Each step builds on the state the earlier ones left, so their sequence matters: c, for
  // example, is drawn last from the moment its depth becomes -1, wherever it stands in the tree.
  const struct {
    const char* change;
    std::function<void()> apply;
    std::vector<std::string> expected;
  } steps[] = {
      {"as built", [] {}, {"a", "b", "c"}},
      {"an object hidden", [&] { a->gameObject()->SetActive(false); }, {"b", "c"}},
      {"shown again", [&] { a->gameObject()->SetActive(true); }, {"a", "b", "c"}},
      {"a renderer disabled", [&] { b->SetEnabled(false); }, {"a", "c"}},
      {"enabled again", [&] { b->SetEnabled(true); }, {"a", "b", "c"}},
      {"a parent hidden", [&] { group->SetActive(false); }, {"a", "b"}},
      {"moved out from under it", [&] { c->gameObject()->SetParent(nullptr); }, {"a", "b", "c"}},
      {"first among the roots", [&] { c->gameObject()->SetSiblingIndex(0); }, {"c", "a", "b"}},
      {"nearer: depth, not tree order", [&] { c->transform().localPosition.z = -1; }, {"a", "b", "c"}},
      {"a new object", [&] { Add(nullptr, scene, "d", 0); }, {"a", "b", "d", "c"}},
      {"a renderer added",
       [&] { group->SetActive(true), group->AddComponent<SpriteRenderer>(); },
       {"a", "b", "group", "d", "c"}},
      {"moved into a canvas",
       [&] { ui->AddComponent<Canvas>(), b->gameObject()->SetParent(ui); },
       {"a", "group", "d", "c"}},
      {"a renderer destroyed", [&] { scene.Destroy(a), scene.Frame(1.0f / 60); }, {"group", "d", "c"}},
      {"an object destroyed", [&] { scene.Destroy(group), scene.Frame(1.0f / 60); }, {"d", "c"}},
  };
  for (const auto& step : steps) {
    step.apply();
    // Asking after each change also renews the kept order, so an unnoticed change would show up as
    // the previous step's list.
    EXPECT_EQ(Names(render.WorldDrawOrder()), step.expected) << step.change;
  }
}
