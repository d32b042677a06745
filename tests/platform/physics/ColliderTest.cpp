/*
 * Checks which body a collider belongs to and what that does to its motion. The tests build small
 * object trees with Object, Body and Box, advance physics with Steps or Seconds, then compare
 * attachedRigidbody and world positions with values worked out by hand. Positions given to Object
 * are world positions, also below a parent. Resting heights follow from the floor's top at 0.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "support/LogExpectations.h"

namespace {
class ColliderTest : public PhysicsTestScene {
 protected:
  // A solid floor without a body, its top at y = 0.
  GameObject* Floor() {
    GameObject* floor = Object("floor", {0, -0.5f});
    Box(floor, {20, 1});
    return floor;
  }
};

TEST_F(ColliderTest, CollidersAttachToTheNearestBodyOnTheirObjectOrParents) {
  GameObject* root = Object("enemy", {0, 0});
  auto* rootBody = Body(root, RigidbodyType2D::Kinematic);
  GameObject* body = Object("body", {0, 0}, root);
  GameObject* head = Object("head", {0, 1}, body);
  GameObject* armor = Object("armor", {0, 1}, head);
  auto* bodyZone = Box(body, {1, 1}, true);
  auto* headZone = head->AddComponent<CircleCollider2D>(0.3f);
  auto* armorBody = Body(armor, RigidbodyType2D::Kinematic);
  auto* armorShape = Box(armor, {0.5f, 0.2f});
  // The search starts at the collider's own object: head and body carry no Rigidbody2D, so their
  // zones reach root's, while armor stops at its own.
  EXPECT_EQ(bodyZone->attachedRigidbody(), rootBody);
  EXPECT_EQ(headZone->attachedRigidbody(), rootBody);
  EXPECT_EQ(armorShape->attachedRigidbody(), armorBody);

  auto* loose = Box(Object("loose", {5, 5}), {1, 1});
  EXPECT_EQ(loose->attachedRigidbody(), nullptr);
}

TEST_F(ColliderTest, BodyAddedAtRunTimeTakesOverTheCollidersBelowAndFallsOntoTheFloor) {
  Floor();
  GameObject* root = Object("enemy", {0, 2});
  GameObject* body = Object("body", {0, 2.5f}, root);  // box from y 2 to 3 relative to the world
  auto* solid = Box(body, {0.6f, 1});
  auto* zone = Box(Object("head", {0, 3.2f}, root), {0.4f, 0.4f}, true);
  Steps(5);
  EXPECT_EQ(root->transform().position().y, 2) << "no body: nothing falls";
  EXPECT_EQ(solid->attachedRigidbody(), nullptr);

  // The enemy's death: a new dynamic body on the root.
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->mass = 0.1f;
  // Read before a step runs: the new body must own the colliders below it at once.
  EXPECT_EQ(solid->attachedRigidbody(), rb);
  EXPECT_EQ(zone->attachedRigidbody(), rb);
  Seconds(2);
  // The solid child rests on the floor (within Box2D's contact skin); the trigger does not hold it.
  EXPECT_NEAR(body->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(root->transform().position().y, 0.0f, 0.03f);
  EXPECT_NEAR(rb->velocity().y, 0, 0.05f);
}

TEST_F(ColliderTest, TriggerCollidersFallThroughSolidOnes) {
  Floor();
  GameObject* g = Object("dying player", {0, 1});
  Body(g, RigidbodyType2D::Dynamic);
  auto* area = Box(g, {0.5f, 1});
  Seconds(1);
  EXPECT_NEAR(g->transform().position().y, 0.5f, 0.03f);
  area->isTrigger = true;
  Seconds(1);
  // A second of free fall at 9.81 covers about 4.9 units, so from 0.5 the box ends far below -1; a
  // box still held by the floor would stay at 0.5.
  EXPECT_LT(g->transform().position().y, -1);
}

TEST_F(ColliderTest, RemovedBodyHandsItsCollidersToTheNextBodyUpOrNone) {
  GameObject* root = Object("root", {0, 0});
  auto* outer = Body(root, RigidbodyType2D::Kinematic);
  GameObject* child = Object("child", {0, 0}, root);
  auto* inner = Body(child, RigidbodyType2D::Kinematic);
  auto* shape = Box(child, {1, 1});
  EXPECT_EQ(shape->attachedRigidbody(), inner);
  inner->SetEnabled(false);
  EXPECT_EQ(shape->attachedRigidbody(), outer);
  scene.Destroy(outer);
  // The frame lets the Destroy take effect. The inner body is still disabled here, so the shape
  // finds no body on its way up.
  scene.Frame(kFrame);
  EXPECT_EQ(shape->attachedRigidbody(), nullptr);
  inner->SetEnabled(true);
  EXPECT_EQ(shape->attachedRigidbody(), inner);
  Steps(2);
  EXPECT_EQ(world().bodyCount(), 1u);
  EXPECT_EQ(world().colliderCount(), 1u);
}

TEST_F(ColliderTest, WorldScaleOfTheTransformScalesTheShape) {
  Floor();
  GameObject* parent = Object("parent", {0, 3});
  parent->transform().localScale = {2, 2, 1};
  GameObject* shell = Object("shell", {0, 3}, parent);
  Body(shell, RigidbodyType2D::Dynamic);
  Box(shell, {0.5f, 0.5f});  // 1 x 1 in the world
  Seconds(2);
  // The size of 0.5 times the parent's scale of 2 gives a height of 1 and a resting centre of 0.5;
  // unscaled, the shell would rest at 0.25.
  EXPECT_NEAR(shell->transform().position().y, 0.5f, 0.03f);
}

TEST_F(ColliderTest, ShapeWithoutAreaIsReportedAndLeftOut) {
  ExpectLogWarningStartingWith("Collider2D on \"flat\" has no area");
  Floor();
  GameObject* g = Object("flat", {0, 1});
  Body(g, RigidbodyType2D::Dynamic);
  auto* box = Box(g, {0, 1});
  auto* log = g->AddComponent<ContactLog>();
  // This trigger lies over the flat box, so a contact with it would show up in the log.
  Box(Object("zone", {0, 1}), {1, 1}, true);
  Steps(2);
  // One report after two steps: the warning is not repeated per step.
  EXPECT_EQ(Log::Count("Collider2D on \"flat\" has no area (a size, radius or scale of 0, or a position that "
                       "is not finite); it takes no part in contacts and ray casts"),
            1);
  EXPECT_TRUE(log->events.empty());
  box->size = {0.5f, 1};
  Steps(1);
  EXPECT_EQ(log->Count("enter zone"), 1) << "a fixed size takes part again";
}
}  // namespace
