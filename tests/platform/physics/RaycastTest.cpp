/*
 * Casts rays at box colliders and checks which one is hit, where, and when there is no hit. Zone
 * builds boxes 1 unit wide, so an unscaled box centred at x has its near face at x - 0.5, and the
 * expected distances follow from that. No test here runs a physics step before casting, so the
 * rays have to find colliders where the transforms stand at that moment. The last test uses no
 * fixture and so has no scene to search.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/core/Layers.h"
#include "platform/physics/Physics2D.h"

namespace {
class RaycastTest : public PhysicsTestScene {
 protected:
  void SetUp() override {
    PhysicsTestScene::SetUp();
    enemyLayer = Layers::NameToLayer("Enemy");
  }
  Collider2D* Zone(const std::string& name, Vector2 at, int layer, bool trigger = true) {
    GameObject* g = Object(name, at);
    g->layer = layer;
    return Box(g, {1, 1}, trigger);
  }
  int enemyLayer = 0;
};

TEST_F(RaycastTest, ClosestHitOnTheMaskedLayersTriggersIncluded) {
  Collider2D* wall = Zone("wall", {1.5f, 0}, 0, false);
  Collider2D* near = Zone("near enemy", {3, 0}, enemyLayer);
  Zone("far enemy", {6, 0}, enemyLayer);
  Zone("enemy behind", {-3, 0}, enemyLayer);

  RaycastHit2D hit;
  // The wall's face at x 1 is closer, but layer 0 is not in the mask. The nearer enemy's face is
  // at 3 - 0.5 = 2.5, which is 2.5 / 100 = 0.025 of the ray's length.
  ASSERT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 100, Layers::GetMask("Enemy"), hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  EXPECT_NEAR(hit.fraction, 0.025f, 1e-5f);

  RaycastHit2D any = Physics2D::Raycast({0, 0}, {5, 0});  // any layer, endless, direction not unit
  ASSERT_TRUE(any);
  EXPECT_EQ(any.collider, wall);
  // Distance is in world units, 1.5 - 0.5 = 1. Measured in lengths of the direction vector (5) it
  // would be 0.2.
  EXPECT_NEAR(any.distance, 1, 1e-4f);

  // The ray ends at 2.4, just short of the enemy's face at 2.5.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f, Layers::GetMask("Enemy")));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 100, Layers::All)) << "nothing above";
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 100, Layers::All)) << "no direction";
}

TEST_F(RaycastTest, SeesShapesWhereTheirTransformsAreNowWithScaleAndRotation) {
  Collider2D* zone = Zone("enemy", {3, 0}, enemyLayer);
  zone->transform().localScale = {2, 1, 1};  // 2 wide
  RaycastHit2D hit;
  ASSERT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 10, Layers::All, hit));
  // Scaled to 2 wide, the box reaches from x 2 to x 4.
  EXPECT_NEAR(hit.distance, 2, 1e-4f);

  zone->transform().SetPosition({0, 4, 0});
  zone->transform().localRotation = 90;  // now 2 tall: bottom at y 3
  ASSERT_TRUE(Physics2D::Raycast({0, 0}, {0, 1}, 10, Layers::All, hit));
  EXPECT_NEAR(hit.distance, 3, 1e-4f);
  EXPECT_NEAR(hit.normal.y, -1, 1e-4f);
}

TEST_F(RaycastTest, OriginInsideAShapeHitsItAtDistanceZero) {
  Collider2D* zone = Zone("enemy", {0, 0}, enemyLayer);
  RaycastHit2D hit = Physics2D::Raycast({0.2f, 0}, {1, 0}, 10, Layers::All);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, zone);
  // The ray has not travelled at all, so the distance is exactly 0 and the hit point is the origin
  // of the ray.
  EXPECT_EQ(hit.distance, 0);
  EXPECT_NEAR(hit.point.x, 0.2f, 1e-6f);
}

TEST_F(RaycastTest, HiddenOrDisabledCollidersAreNotSeen) {
  Collider2D* a = Zone("a", {2, 0}, enemyLayer);
  Collider2D* b = Zone("b", {4, 0}, enemyLayer);
  a->gameObject()->SetActive(false);
  // Hiding the object takes its collider out of the search, so the ray goes on to the next box.
  // Disabling just the collider component, as done to b below, has the same effect.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, b);
  b->SetEnabled(false);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
}
}  // namespace

TEST(RaycastWithoutScene, HitsNothing) {
  RaycastHit2D hit;
  // A leftover value in the result shows that a miss resets it and does not leave the old distance
  // behind.
  hit.distance = 5;
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, Layers::All, hit));
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_EQ(hit.distance, 0);
}
