/*
 * Checks which overlapping colliders report trigger contacts, how often, and to which objects. The
 * physics steps find the overlaps and call the enter and exit callbacks; a ContactLog writes them
 * down, while an OnEnter runs an action in the middle of the report. Tests place objects, run
 * counted steps and compare the logs. The later ones cover bullets that cross a zone between two
 * steps, objects moved by hand, and callbacks that hide, destroy or create objects while contacts
 * are being handed out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsTestScene.h"
#include "platform/core/Mathf.h"

namespace {
class TriggerTest : public PhysicsTestScene {
 public:
  // Public, unlike the rest of the fixture, because PairCase outside the class uses it. None means
  // a collider with no Rigidbody2D.
  enum class Kind { None, Kinematic, Dynamic, Static };

 protected:
  // A 1 x 1 box at x, with a body of the given kind (gravity off) and a ContactLog.
  ContactLog* Thing(const std::string& name, float x, Kind kind, bool trigger) {
    GameObject* g = Object(name, {x, 0});
    if (kind == Kind::Kinematic) Body(g, RigidbodyType2D::Kinematic);
    if (kind == Kind::Dynamic) Body(g, RigidbodyType2D::Dynamic, 0);
    if (kind == Kind::Static) Body(g, RigidbodyType2D::Static);
    Box(g, {1, 1}, trigger);
    return g->AddComponent<ContactLog>();
  }
};

struct PairCase {
  const char* what;
  TriggerTest::Kind a;
  bool aTrigger;
  TriggerTest::Kind b;
  bool bTrigger;
  bool reported;
};

// A pair is reported if at least one collider is a trigger and at least one has a body, even a
// static or kinematic one. The last two cases each break one half of the rule: two triggers
// without a body, and two bodies without a trigger.
TEST_F(TriggerTest, PairsWithATriggerAndABodyOfAnyKindReportToBothSides) {
  using K = Kind;
  // clang-format off
  const PairCase cases[] = {
      {.what = "two kinematic triggers", .a = K::Kinematic, .aTrigger = true, .b = K::Kinematic, .bTrigger = true, .reported = true},
      {.what = "kinematic player, kinematic enemy trigger", .a = K::Kinematic, .aTrigger = false, .b = K::Kinematic, .bTrigger = true, .reported = true},
      {.what = "body-less trigger, kinematic solid", .a = K::None, .aTrigger = true, .b = K::Kinematic, .bTrigger = false, .reported = true},
      {.what = "body-less solid, kinematic trigger", .a = K::None, .aTrigger = false, .b = K::Kinematic, .bTrigger = true, .reported = true},
      {.what = "dynamic trigger, body-less trigger", .a = K::Dynamic, .aTrigger = true, .b = K::None, .bTrigger = true, .reported = true},
      {.what = "static trigger, kinematic solid", .a = K::Static, .aTrigger = true, .b = K::Kinematic, .bTrigger = false, .reported = true},
      {.what = "two body-less triggers", .a = K::None, .aTrigger = true, .b = K::None, .bTrigger = true, .reported = false},
      {.what = "no trigger", .a = K::Kinematic, .aTrigger = false, .b = K::Dynamic, .bTrigger = false, .reported = false},
  };
  // clang-format on
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.what);
    ContactLog* a = Thing("a", 0, c.a, c.aTrigger);
    // Boxes 1 wide with centres 0.8 apart overlap by 0.2.
    ContactLog* b = Thing("b", 0.8f, c.b, c.bTrigger);
    // The overlap lasts for all five steps, yet each side must hear of it once and not five times.
    Steps(5);
    EXPECT_EQ(a->Count("enter b"), c.reported ? 1 : 0);
    EXPECT_EQ(b->Count("enter a"), c.reported ? 1 : 0);
    EXPECT_EQ(a->events.size(), c.reported ? 1u : 0u) << "once per overlap";
    scene.DestroyImmediate(a->gameObject());
    scene.DestroyImmediate(b->gameObject());
    // A step with both objects gone comes before the next pair, which reuses the same names and
    // places.
    Steps(1);
  }
}

TEST_F(TriggerTest, EnterOncePerOverlapExitWhenItEndsAndEnterAgain) {
  ContactLog* player = Thing("player", 0, Kind::Kinematic, false);
  ContactLog* enemy = Thing("enemy", 3, Kind::None, true);
  Steps(3);
  EXPECT_TRUE(player->events.empty());
  // From a gap of 2 units to an overlap of 0.5. The enemy has no body, so its collider has to
  // follow the transform on its own.
  enemy->transform().SetPosition({0.5f, 0, 0});
  Steps(10);
  EXPECT_EQ(player->events, std::vector<std::string>{"enter enemy"});
  EXPECT_EQ(enemy->events, std::vector<std::string>{"enter player"});
  player->transform().SetPosition({-3, 0, 0});
  Steps(2);
  // Ten steps of overlap added nothing; only the separation brings the second event.
  EXPECT_EQ(player->events, (std::vector<std::string>{"enter enemy", "exit enemy"}));
  EXPECT_EQ(enemy->events, (std::vector<std::string>{"enter player", "exit player"}));
  player->transform().SetPosition({0, 0, 0});
  Steps(1);
  // The log still holds the first enter, so the new overlap makes two.
  EXPECT_EQ(player->Count("enter enemy"), 2);
}

// A contact goes to the object of the collider that was touched and also to the object above it
// that holds the body. The other side is told of the collider's own object, so the bullet hears
// "head" and not "enemy".
TEST_F(TriggerTest, TheBodysObjectHearsTheContactsOfTheCollidersBelowIt) {
  GameObject* root = Object("enemy", {0, 0});
  Body(root, RigidbodyType2D::Kinematic);
  auto* rootLog = root->AddComponent<ContactLog>();
  GameObject* head = Object("head", {0, 1}, root);
  Box(head, {0.4f, 0.4f}, true);
  auto* headLog = head->AddComponent<ContactLog>();
  GameObject* body = Object("body", {0, 0}, root);
  Box(body, {0.6f, 1}, true);
  ContactLog* bullet = Thing("bullet", 0, Kind::Dynamic, true);
  // Thing made the bullet full size at the origin, on top of the body zone. It is shrunk and moved
  // before the first step, so that overlap is never seen.
  bullet->transform().localScale = {0.1f, 0.1f, 1};
  bullet->transform().SetPosition({0, 1, 0});
  Steps(2);
  EXPECT_EQ(headLog->events, std::vector<std::string>{"enter bullet"});
  EXPECT_EQ(rootLog->events, std::vector<std::string>{"enter bullet"})
      << "the head zone only: the body zone ends 0.45 below the bullet";
  EXPECT_EQ(bullet->events, std::vector<std::string>{"enter head"});
}

TEST_F(TriggerTest, CollidersOfOneBodyNeverReportEachOther) {
  GameObject* root = Object("enemy", {0, 0});
  Body(root, RigidbodyType2D::Kinematic);
  // Two overlapping triggers with a body present would normally report. Sharing one body is the
  // only thing that keeps them silent.
  Box(root, {1, 1}, true);
  Box(Object("part", {0.2f, 0}, root), {1, 1}, true);
  auto* log = root->AddComponent<ContactLog>();
  Steps(3);
  EXPECT_TRUE(log->events.empty());
  // The pair is not even kept in the world's list, so there is no later exit to send either.
  EXPECT_EQ(world().triggerPairCount(), 0u);
}

struct BulletCase {
  float speed;    // world units per second
  float degrees;  // direction of flight
  bool bulletIsTrigger;
  bool zoneMoves;  // the zone on a kinematic body flying the other way
};

// A 0.1 wide bullet at up to 60 units/s moves 1.2 units a step: more than the 0.2 unit hit zone plus itself,
// so only the swept test sees it.
TEST_F(TriggerTest, FastBulletNeverSkipsAThinTrigger) {
  const BulletCase cases[] = {
      {.speed = 10, .degrees = 0, .bulletIsTrigger = true, .zoneMoves = false},
      {.speed = 30, .degrees = 0, .bulletIsTrigger = true, .zoneMoves = false},
      {.speed = 60, .degrees = 0, .bulletIsTrigger = true, .zoneMoves = false},
      {.speed = 60, .degrees = 180, .bulletIsTrigger = true, .zoneMoves = false},
      {.speed = 45, .degrees = 30, .bulletIsTrigger = true, .zoneMoves = false},
      {.speed = 60, .degrees = -45, .bulletIsTrigger = true, .zoneMoves = false},
      {.speed = 60, .degrees = 70, .bulletIsTrigger = true, .zoneMoves = false},
      {.speed = 55, .degrees = 12, .bulletIsTrigger = false, .zoneMoves = false},
      {.speed = 60, .degrees = 0, .bulletIsTrigger = true, .zoneMoves = true},
      {.speed = 37, .degrees = 160, .bulletIsTrigger = true, .zoneMoves = false},
      {.speed = 60, .degrees = -80, .bulletIsTrigger = true, .zoneMoves = false},
      {.speed = 59, .degrees = 3, .bulletIsTrigger = false, .zoneMoves = false},
  };
  for (const BulletCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " u/s at " << c.degrees << " degrees");
    GameObject* zoneObject = Object("zone", {0, 0});
    // Flying towards each other at 60 and 20 units/s, the two close by 1.6 units a step.
    if (c.zoneMoves) Body(zoneObject, RigidbodyType2D::Kinematic)->SetVelocity({-20, 0});
    Box(zoneObject, {0.2f, 1.0f}, true);
    auto* zone = zoneObject->AddComponent<ContactLog>();

    const Vector2 dir{std::cos(c.degrees * Mathf::Deg2Rad), std::sin(c.degrees * Mathf::Deg2Rad)};
    // Start 3.05 units before the zone's centre, off the steps' grid, so no step lands inside it.
    GameObject* bulletObject = Object("bullet", dir * -3.05f);
    bulletObject->transform().localRotation = c.degrees;
    auto* rb = Body(bulletObject, RigidbodyType2D::Dynamic, 0);
    // At 60 units/s and 0 degrees the bullet's centre goes -3.05, -1.85, -0.65, 0.55. It touches
    // the resting zone only within 0.15 of x 0, so no step ends in contact.
    rb->SetVelocity(dir * c.speed);
    Box(bulletObject, {0.1f, 0.1f}, c.bulletIsTrigger);
    auto* bullet = bulletObject->AddComponent<ContactLog>();

    // Enough steps to fly past the zone, so that the exit is reported too. At 60 units/s it is 6.5
    // / 1.2, cut to 5, plus 2: 7 steps or 8.4 units, ending 5.35 beyond the centre.
    const int steps = static_cast<int>(6.5f / (c.speed * Time::fixedDeltaTime)) + 2;
    Steps(steps);
    // A crossing that no step ends in must still give one enter and one exit, in that order, on
    // both sides.
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter bullet", "exit bullet"}));
    EXPECT_EQ(bullet->events, (std::vector<std::string>{"enter zone", "exit zone"}));
    scene.DestroyImmediate(zoneObject);
    scene.DestroyImmediate(bulletObject);
  }
}

TEST_F(TriggerTest, SweepCoversOnlyThePhysicsMotionNotATeleport) {
  ContactLog* zone = Thing("zone", 0, Kind::None, true);
  zone->transform().localScale = {0.2f, 1, 1};
  ContactLog* boss = Thing("boss", -5, Kind::Kinematic, false);
  // This step puts the boss into the world at x -5. Without it the boss would simply start at 5,
  // and there would be no jump to test.
  Steps(1);
  boss->transform().SetPosition({5, 0, 0});  // moved to the next floor in one go
  // The straight line from -5 to 5 runs through the zone, but SetPosition made the move, not the
  // velocity, so no sweep may cover it.
  Steps(2);
  EXPECT_TRUE(zone->events.empty());
}

// Runs a callback from inside a trigger contact.
class OnEnter : public Component {
 public:
  // Receives this component and the collider that entered, so one lambda can act on both sides.
  std::function<void(OnEnter&, Collider2D&)> action;
  int calls = 0;
  // Only contacts with the bullet count (a piece made by the action touches the zone too).
  void OnTriggerEnter2D(Collider2D& other) override {
    if (other.gameObject()->name != "bullet") return;
    // Counted before the action runs, and nothing of this object is used after it, since the
    // action may remove objects.
    ++calls;
    if (action) action(*this, other);
  }
};

TEST_F(TriggerTest, ContactThatHidesTheBulletStopsItsOtherContactsOfTheStep) {
  // One bullet enters a head zone and a body zone in the same step; the first zone hides it.
  ContactLog* head = Thing("head", 0, Kind::None, true);
  ContactLog* body = Thing("body", 0.6f, Kind::None, true);
  auto* headHandler = head->gameObject()->AddComponent<OnEnter>();
  headHandler->action = [](OnEnter&, Collider2D& bullet) { bullet.gameObject()->SetActive(false); };
  auto* bodyHandler = body->gameObject()->AddComponent<OnEnter>();
  bodyHandler->action = [](OnEnter&, Collider2D& bullet) { bullet.gameObject()->SetActive(false); };
  ContactLog* bullet = Thing("bullet", 0.3f, Kind::Dynamic, true);
  // The bullet now covers x 0.2 to 0.4, inside both the head zone (-0.5 to 0.5) and the body zone
  // (0.1 to 1.1). The zones overlap too, but neither has a body, so they do not report each other.
  bullet->transform().localScale = {0.2f, 0.2f, 1};
  Steps(1);
  // The sum is checked because either zone may be served first; what matters is that the second is
  // not called.
  EXPECT_EQ(headHandler->calls + bodyHandler->calls, 1);
  EXPECT_FALSE(bullet->gameObject()->activeSelf());
  EXPECT_TRUE(bullet->events.empty()) << "hidden before its own turn";
  // The contact that was skipped must not turn up in a later step.
  Steps(3);
  EXPECT_EQ(headHandler->calls + bodyHandler->calls, 1);
}

TEST_F(TriggerTest, ContactThatDestroysBothObjectsOrAddsBodiesIsSafe) {
  for (int round = 0; round < 3; ++round) {
    ContactLog* zone = Thing("zone", 0, Kind::None, true);
    Thing("bullet", 0.9f, Kind::Kinematic, true);
    auto* handler = zone->gameObject()->AddComponent<OnEnter>();
    int calls = 0;  // the handler itself may be gone
    // Because calls is captured by reference, the handler must not outlive its round; clearing the
    // scene at the end of the round sees to that.
    handler->action = [this, round, &calls](OnEnter& self, Collider2D& other) {
      ++calls;
      if (round == 0) {  // destroy both, at the end of the frame
        scene.Destroy(other.gameObject());
        scene.Destroy(self.gameObject());
      } else if (round == 1) {  // the enemy's death: a body and a flying piece with its own collider
        // The zone's collider had no body when the contact was found, and it gains one while that
        // contact is still being reported.
        auto* rb = self.gameObject()->AddComponent<Rigidbody2D>();
        rb->AddForce({0, 30});
        GameObject* piece = self.gameObject()->CreateChild("piece");
        piece->AddComponent<BoxCollider2D>(Vector2{0.3f, 0.3f});
        piece->AddComponent<Rigidbody2D>()->AddTorque(500);
        scene.Destroy(other.gameObject());
      } else {  // hide itself, then destroy the other at once
        self.gameObject()->SetActive(false);
        // Has to come last: the collider behind other is gone once this returns.
        scene.DestroyImmediate(other.gameObject());
      }
    };
    Steps(1);
    EXPECT_EQ(calls, 1);
    // Gives deferred destruction and any stale pair time to show up as a second call.
    Steps(30);
    EXPECT_EQ(calls, 1);
    while (!scene.roots().empty()) scene.DestroyImmediate(scene.roots().front().get());
    Steps(1);
    // With every object gone the world must hold no collider, body or pair, or the next round
    // would meet leftovers.
    EXPECT_EQ(world().colliderCount(), 0u);
    EXPECT_EQ(world().bodyCount(), 0u);
    EXPECT_EQ(world().triggerPairCount(), 0u);
  }
}
}  // namespace
