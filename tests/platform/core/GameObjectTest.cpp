/*
 * These tests drive the object tree through a live scene and check component lookup, messages,
 * reparenting, name search, and tags and layers. Lookups and searches are judged by returned
 * pointers or by the numbers that markers carry, messages by the strings each listener stores, and
 * enabling by a journal of callbacks. Raw pointers are handed out by the scene that owns the
 * objects, so they are good only while that scene lives and the object has not been destroyed.
 * Refused moves are checked twice, by an unchanged parent and by an expected log warning.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>

#include "Probe.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/LogExpectations.h"
#include "support/TestScene.h"

using ::testing::ElementsAre;

namespace {
// Adds nothing to its base, so a search for the base must match it while a search for this type
// must pass over plain markers.
class Special : public Marker {
 public:
  using Marker::Marker;
};

// Handlers are registered in the constructor and capture this, so each instance answers with its
// own id and stores the result in its own list.
class Listener : public Component {
 public:
  std::vector<std::string> heard;
  explicit Listener(std::string id) : id_(std::move(id)) {
    // any_cast needs the exact type held, so the sender has to pass an int: 25 works, while 25.0f
    // would throw.
    OnMessage("SetDamage", [this](const std::any& v) {
      heard.push_back(id_ + " " + std::to_string(std::any_cast<int>(v)));
    });
    OnMessage("Ping", [this] { heard.push_back(id_ + " ping"); });
    // Registers a new handler under the name whose handler is still running.
    OnMessage("Replace", [this] {
      heard.push_back(id_ + " replace");
      OnMessage("Replace", [this] { heard.push_back(id_ + " replaced"); });
    });
  }

 private:
  std::string id_;
};

// root(Marker 1)
//   a(Marker 2, Special 3)
//     a1 (inactive, Marker 4)
//   b(Special 5)
struct Tree {
  // Members initialise in declaration order, so the scene must stay first: the objects below are
  // created from it, each after its parent.
  TestScene t;
  GameObject* root = t->CreateObject("root");
  GameObject* a = root->CreateChild("a");
  GameObject* a1 = a->CreateChild("a1");
  GameObject* b = root->CreateChild("b");
  Tree() {
    root->AddComponent<Marker>(1);
    a->AddComponent<Marker>(2);
    a->AddComponent<Special>(3);
    a1->AddComponent<Marker>(4);
    a1->SetActive(false);
    b->AddComponent<Special>(5);
  }
};

// Keeps the order of the search, so one ElementsAre checks both which components were found and in
// what sequence.
template <typename T>
std::vector<int> Values(const std::vector<T*>& found) {
  std::vector<int> out;
  for (auto* m : found) out.push_back(m->value);
  return out;
}
}  // namespace

TEST(GameObject, FindsComponentsOnItselfItsChildrenAndItsParents) {
  Tree tr;
  EXPECT_EQ(tr.a->GetComponent<Marker>()->value, 2);  // the first that is one, subclasses included
  EXPECT_EQ(tr.a->GetComponent<Special>()->value, 3);
  EXPECT_EQ(tr.root->GetComponent<Special>(), nullptr);
  EXPECT_THAT(Values(tr.a->GetComponents<Marker>()), ElementsAre(2, 3));

  EXPECT_EQ(tr.root->GetComponentInChildren<Special>()->value, 3);  // depth first
  EXPECT_THAT(Values(tr.root->GetComponentsInChildren<Marker>()), ElementsAre(1, 2, 3, 5));
  EXPECT_THAT(Values(tr.root->GetComponentsInChildren<Marker>(true)), ElementsAre(1, 2, 3, 4, 5));
  // The starting object is held to the same rule as its children: a1 is hidden, so its own marker
  // counts only when inactive objects are asked for.
  EXPECT_EQ(tr.a1->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(tr.a1->GetComponentInChildren<Marker>(true)->value, 4);
  // Under a hidden parent an active object is not active in the hierarchy: skipped too.
  tr.a1->SetActive(true);
  // Hiding a takes out 2 and 3, and also 4, although a1 itself was just switched on.
  tr.a->SetActive(false);
  EXPECT_THAT(Values(tr.root->GetComponentsInChildren<Marker>()), ElementsAre(1, 5));

  // The upward search goes from a1 to a and finds 3 even though a is hidden at this point.
  EXPECT_EQ(tr.a1->GetComponentInParent<Special>()->value, 3);
  EXPECT_EQ(tr.a1->GetComponentInParent<Marker>()->value, 4);  // itself first
  EXPECT_EQ(tr.b->GetComponentInParent<Probe>(), nullptr);
  EXPECT_EQ(tr.a->children()[0]->GetComponent<Marker>()->GetComponent<Marker>()->value, 4);
}

TEST(GameObject, SendMessageReachesEveryComponentThatHandlesIt) {
  TestScene t;
  GameObject* g = t->CreateObject("bullet");
  auto* first = g->AddComponent<Listener>("first");
  g->AddComponent<Marker>();
  auto* second = g->AddComponent<Listener>("second");
  second->SetEnabled(false);  // disabled components still get messages

  EXPECT_TRUE(g->SendMessage("SetDamage", 25));
  EXPECT_TRUE(g->SendMessage("Ping"));
  EXPECT_FALSE(g->SendMessage("SetText", std::string("x")));
  EXPECT_THAT(first->heard, ElementsAre("first 25", "first ping"));
  EXPECT_THAT(second->heard, ElementsAre("second 25", "second ping"));

  // A handler that replaces itself runs to its end; the new one answers next time.
  g->SendMessage("Replace");
  g->SendMessage("Replace");
  EXPECT_THAT(first->heard, ElementsAre("first 25", "first ping", "first replace", "first replaced"));

  // Destruction waits for the end of the frame, hence the step before the next message. After it,
  // first must not be read.
  Destroy(first);
  t.StepFrames(1);
  g->SendMessage("Ping");
  EXPECT_THAT(second->heard.back(), "second ping");
  // Five entries: the damage, a ping, replace, replaced and the last ping.
  EXPECT_EQ(second->heard.size(), 5u);
}

TEST(GameObject, SetParentRefusesCyclesAndDetachedRoots) {
  ExpectLogWarning("SetParent refused: a cannot go under its own child a");
  // Belongs to the move of inside to a null parent below, which is refused with the same message
  // as a move between scenes.
  ExpectLogWarning("SetParent refused: inside and its new parent are not in the same scene");
  ExpectLogWarning("SetParent refused: detached is the root of a detached tree; add it to a scene first");
  ExpectLogWarning("SetParent refused: c and its new parent are not in the same scene");
  TestScene t;
  GameObject* a = t->CreateObject("a");
  GameObject* b = a->CreateChild("b");
  GameObject* c = b->CreateChild("c");
  a->SetParent(c);
  EXPECT_EQ(a->parent(), nullptr);
  ExpectLogWarning("SetParent refused: a cannot go under its own child c");
  a->SetParent(a);
  EXPECT_EQ(a->parent(), nullptr);

  // Lives on the stack and belongs to no scene; inside is owned by it.
  GameObject detached("detached");
  GameObject* inside = detached.CreateChild("inside");
  inside->SetParent(nullptr);  // a detached tree has no root list to join
  EXPECT_EQ(inside->parent(), &detached);
  detached.SetParent(a);
  EXPECT_EQ(detached.parent(), nullptr);
  c->SetParent(inside);  // across a scene and a detached tree
  EXPECT_EQ(c->parent(), b);
  EXPECT_EQ(Log::Count("SetParent refused: c and its new parent are not in the same scene"), 1);
}

TEST(GameObject, SetParentMovesActivityAndSiblingOrder) {
  Journal j;  // outlives the scene, whose teardown still writes into it
  TestScene t;
  GameObject* hidden = t->CreateObject("hidden");
  hidden->SetActive(false);
  GameObject* shown = t->CreateObject("shown");
  GameObject* g = t->CreateObject("g");
  g->AddComponent<Probe>(j, "g");
  // Drops the lines from waking, so the checks below see only what each move causes.
  j.Take();
  // Only activity in the hierarchy changes here; g keeps its own active flag, which is why the
  // move under shown enables it again.
  g->SetParent(hidden);
  EXPECT_THAT(j.Take(), ElementsAre("g.OnDisable"));
  g->SetParent(shown);
  EXPECT_THAT(j.Take(), ElementsAre("g.OnEnable"));

  GameObject* x = shown->CreateChild("x");
  GameObject* y = shown->CreateChild("y");
  EXPECT_EQ(g->GetSiblingIndex(), 0);
  EXPECT_EQ(y->GetSiblingIndex(), 2);
  // The order goes from g, x, y to y, g, x.
  y->SetSiblingIndex(0);
  EXPECT_EQ(shown->children()[0].get(), y);
  EXPECT_EQ(shown->children()[1].get(), g);
  x->SetSiblingIndex(99);  // clamped to the last place
  EXPECT_EQ(shown->children()[2].get(), x);
}

TEST(GameObject, FindLooksAtActiveObjectsOfTheCurrentSceneOnly) {
  TestScene t;
  GameObject* panel = t->CreateObject("Panel");
  GameObject* button = panel->CreateChild("Button");
  EXPECT_EQ(GameObject::Find("Button"), button);
  panel->SetActive(false);
  EXPECT_EQ(GameObject::Find("Button"), nullptr);
  EXPECT_EQ(GameObject::Find("Panel"), nullptr);
  EXPECT_EQ(panel->FindInChildren("Button"), button);  // active or not
  EXPECT_EQ(t.Find("Button"), button);
  EXPECT_EQ(t.Find("Nothing"), nullptr);
}

TEST(GameObject, NameTagAndLayer) {
  TestScene t;
  GameObject* g = t->CreateObject("Bullet");
  EXPECT_EQ(g->tag, "Untagged");
  g->tag = "PlayerAmmo";
  EXPECT_TRUE(g->CompareTag("PlayerAmmo"));
  EXPECT_FALSE(g->CompareTag("EnemyAmmo"));
  EXPECT_EQ(g->layer, 0);
  g->layer = Layers::NameToLayer("Enemy");
  EXPECT_EQ(Layers::LayerToName(g->layer), "Enemy");
}

TEST(Layers, NamesAreRegisteredOnFirstUse) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  int enemy = Layers::NameToLayer("Enemy");
  // The exact number depends on which names were registered earlier in the process, so only its
  // being other than 0, the default layer, is checked.
  EXPECT_GT(enemy, 0);
  EXPECT_EQ(Layers::NameToLayer("Enemy"), enemy);
  EXPECT_EQ(Layers::GetMask("Enemy"), 1u << enemy);
  EXPECT_NE(Layers::NameToLayer("Ground"), enemy);
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  EXPECT_EQ(Layers::GetMask(""), 0u);
  // Mask bits run from 0 to 31, so layer 32 has none and gives an empty mask.
  EXPECT_EQ(Layers::Mask(32), 0u);
  EXPECT_EQ(Layers::LayerToName(40), "");
}
