/*
 * Checks rigidbody motion against formulas worked out by hand, and the warnings for values that
 * cannot be used. Body's third argument is the gravity scale; many tests pass 0 so that gravity
 * does not blur the change they measure. Forces and torques are gathered until the next step,
 * impulses act at once, and each step then writes the body's new pose back to its transform.
 * Expected values are built from Time::fixedDeltaTime, so they hold for other step lengths too.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/core/Mathf.h"
#include "support/LogExpectations.h"

namespace {
class RigidbodyTest : public PhysicsTestScene {};

// A mass and the force put on it. Mass 0.1 with force (-3, 4) must change the velocity by (-30,
// 40) times the step length.
struct ForceCase {
  float mass;
  Vector2 force;
};

TEST_F(RigidbodyTest, ForceModeChangesVelocityByForceTimesStepOverMassOnce) {
  const ForceCase cases[] = {{1.0f, {10, 0}}, {0.02f, {0, 65}}, {0.1f, {-3, 4}}, {2.5f, {50, -20}}};
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(c.mass);
    auto* rb = Body(Object("b", {0, 0}), RigidbodyType2D::Dynamic, 0);
    rb->mass = c.mass;
    rb->AddForce(c.force);
    EXPECT_EQ(rb->velocity(), Vector2{}) << "force mode waits for the step";
    Steps(1);
    const Vector2 expected = c.force * (Time::fixedDeltaTime / c.mass);
    // The tolerance grows with the expected speed, because float rounding does too; the 1 keeps it
    // above zero where the expected value is 0.
    EXPECT_NEAR(rb->velocity().x, expected.x, 1e-3f * (1 + std::fabs(expected.x)));
    EXPECT_NEAR(rb->velocity().y, expected.y, 1e-3f * (1 + std::fabs(expected.y)));
    Steps(2);
    EXPECT_NEAR(rb->velocity().x, expected.x, 1e-3f * (1 + std::fabs(expected.x)))
        << "applied over one step only";
    scene.DestroyImmediate(rb->gameObject());
  }
}

TEST_F(RigidbodyTest, ImpulseModeChangesVelocityAtOnce) {
  auto* rb = Body(Object("b", {0, 0}), RigidbodyType2D::Dynamic, 0);
  rb->mass = 0.5f;
  rb->AddForce({1, 2}, ForceMode2D::Impulse);
  // Impulse over mass, without the step length: (1, 2) / 0.5 = (2, 4).
  EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
  EXPECT_NEAR(rb->velocity().y, 4, 1e-5f);
}

TEST_F(RigidbodyTest, TorqueTurnsByTorqueTimesStepOverInertiaOfTheShapes) {
  GameObject* g = Object("b", {0, 0});
  auto* rb = Body(g, RigidbodyType2D::Dynamic, 0);
  rb->mass = 2;
  Box(g, {1, 2});
  EXPECT_NEAR(rb->inertia(), 2 * (1 + 4) / 12.0f, 1e-4f) << "a box's inertia, scaled to the set mass";
  rb->AddTorque(0.5f);
  Steps(1);
  // Torque over inertia gives radians, while angularVelocity is in degrees per second, hence
  // Rad2Deg. Here 0.5 / 0.8333 is 0.6 radians per second for each second of step.
  const float expected = 0.5f * Time::fixedDeltaTime / rb->inertia() * Mathf::Rad2Deg;
  EXPECT_NEAR(rb->angularVelocity, expected, 1e-3f);
  Steps(1);
  // A step changes the velocity first and then moves by the new one, so the step with the torque
  // already turns the body by the full amount and the second repeats it.
  EXPECT_NEAR(g->transform().rotation(), 2 * expected * Time::fixedDeltaTime, 1e-3f);
}

TEST_F(RigidbodyTest, ForcesOnKinematicBodiesAreIgnoredButApplyOnceMadeDynamicBeforeTheStep) {
  auto* rb = Body(Object("player", {0, 0}), RigidbodyType2D::Kinematic);
  rb->AddForce({0, 50});
  Steps(1);
  EXPECT_EQ(rb->velocity(), Vector2{});
  // The dying player: velocity zero, dynamic, gravity 1, then a force in the same frame.
  rb->SetVelocity({});
  // Added while still kinematic, this force must wait for the step, where the body is dynamic. The
  // earlier 50 was used up by the step before; had it been kept, the result below would hold 100 /
  // mass.
  rb->AddForce({0, 50});
  rb->SetKinematic(false);
  rb->gravityScale = 1;
  Steps(1);
  EXPECT_FALSE(rb->isKinematic());
  EXPECT_NEAR(rb->velocity().y, (50 / rb->mass - 9.81f) * Time::fixedDeltaTime, 1e-4f);
}

TEST_F(RigidbodyTest, GravityScaleScalesTheFallOfOneStep) {
  for (float scale : {0.0f, 0.5f, 1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    GameObject* g = Object("b", {0, 10});
    auto* rb = Body(g, RigidbodyType2D::Dynamic, scale);
    Steps(1);
    const float h = Time::fixedDeltaTime;
    EXPECT_NEAR(rb->velocity().y, -9.81f * scale * h, 1e-5f);
    // The new velocity moves the body within the same step, so the fall is g * h * h and not half
    // of that.
    EXPECT_NEAR(g->transform().position().y, 10 - 9.81f * scale * h * h, 1e-5f) << "written back";
    scene.DestroyImmediate(g);
  }
}

TEST_F(RigidbodyTest, EachBodyTypeMovesAndWritesBackItsOwnWay) {
  GameObject* dyn = Object("dynamic", {0, 0});
  auto* d = Body(dyn, RigidbodyType2D::Dynamic, 0);
  d->SetVelocity({3, 0});
  d->angularVelocity = 90;
  GameObject* kin = Object("kinematic", {0, 5});
  auto* k = Body(kin, RigidbodyType2D::Kinematic);
  k->SetVelocity({0, -2});
  GameObject* stat = Object("static", {0, -5});
  auto* s = Body(stat, RigidbodyType2D::Static);
  s->SetVelocity({1, 1});

  Steps(10);
  const float t = 10 * Time::fixedDeltaTime;
  EXPECT_NEAR(dyn->transform().position().x, 3 * t, 1e-4f);
  EXPECT_NEAR(dyn->transform().rotation(), 90 * t, 1e-2f);
  EXPECT_NEAR(kin->transform().position().y, 5 - 2 * t, 1e-4f)
      << "kinematic moves by its velocity, no gravity";
  EXPECT_EQ(stat->transform().position(), Vector3(0, -5, 0));
  EXPECT_EQ(s->velocity(), Vector2{});

  // Transforms moved by the game: kinematic and static follow; a dynamic body is moved there and keeps going.
  kin->transform().SetPosition({7, 7, 0});
  stat->transform().SetPosition({-7, -7, 0});
  dyn->transform().SetPosition({-3, 2, 0});
  Steps(1);
  EXPECT_NEAR(kin->transform().position().x, 7, 1e-4f);
  // The kinematic body goes on from its new place with its old velocity of -2, so a move through
  // the transform does not reset the motion.
  EXPECT_NEAR(kin->transform().position().y, 7 - 2 * Time::fixedDeltaTime, 1e-4f);
  EXPECT_EQ(stat->transform().position(), Vector3(-7, -7, 0));
  EXPECT_NEAR(dyn->transform().position().x, -3 + 3 * Time::fixedDeltaTime, 1e-4f);
  EXPECT_NEAR(dyn->transform().position().y, 2, 1e-4f);
}

TEST_F(RigidbodyTest, WriteBackKeepsDepthAndPlacesChildBodiesInTheWorld) {
  GameObject* parent = Object("parent", {10, 0});
  parent->transform().localPosition.z = 3;
  parent->transform().localRotation = 90;
  // The parent is turned by 90 degrees, so a step along world x is a step along the piece's local
  // -y. A write-back that took world values for local ones would miss both coordinates below.
  GameObject* piece = Object("piece", {10, 1}, parent);
  piece->transform().localPosition.z = 0;
  auto* rb = Body(piece, RigidbodyType2D::Dynamic, 0);
  rb->SetVelocity({1, 0});
  Steps(5);
  EXPECT_NEAR(piece->transform().position().x, 10 + 5 * Time::fixedDeltaTime, 1e-4f);
  EXPECT_NEAR(piece->transform().position().y, 1, 1e-4f);
  EXPECT_FLOAT_EQ(piece->transform().position().z, 3);
}

TEST_F(RigidbodyTest, HiddenBodyLeavesTheWorldAndComesBackWithItsMotion) {
  GameObject* g = Object("b", {0, 0});
  auto* rb = Body(g, RigidbodyType2D::Dynamic, 0);
  rb->SetVelocity({1, 0});
  Steps(1);
  EXPECT_EQ(world().bodyCount(), 1u);
  g->SetActive(false);
  EXPECT_EQ(world().bodyCount(), 0u);
  EXPECT_FALSE(rb->isSimulated());
  const float x = g->transform().position().x;
  rb->AddForce({100, 0});  // felt by nothing while hidden
  Steps(3);
  EXPECT_FLOAT_EQ(g->transform().position().x, x);
  g->SetActive(true);
  Steps(1);
  // One step at the old velocity of 1: the motion outlived the hiding, and the force of 100 added
  // meanwhile was dropped, not saved up.
  EXPECT_NEAR(g->transform().position().x, x + Time::fixedDeltaTime, 1e-4f);
}

TEST_F(RigidbodyTest, NonPositiveMassIsReportedAndClamped) {
  auto* rb = Body(Object("broken", {0, 0}), RigidbodyType2D::Dynamic, 0);
  rb->mass = 0;
  rb->AddForce({1, 0});
  Steps(1);
  ExpectLogWarning("Rigidbody2D on \"broken\": mass 0 is not a positive number; using 0.0001");
  // Dividing by a mass of 0 would give an infinite velocity; with 0.0001 the force of 1 gives
  // 10000 times the step length.
  EXPECT_TRUE(std::isfinite(rb->velocity().x));
}

TEST_F(RigidbodyTest, TimeScaleZeroFreezesPhysics) {
  GameObject* g = Object("b", {0, 0});
  Body(g, RigidbodyType2D::Dynamic);
  Time::timeScale = 0;
  for (int i = 0; i < 10; ++i) scene.Frame(kFrame);
  // timeScale is shared by the whole program, so it goes back to 1 before the tests that follow.
  Time::timeScale = 1;
  EXPECT_EQ(world().stepCount(), 0u);
  EXPECT_EQ(g->transform().position(), Vector3(0, 0, 0));
}
}  // namespace

namespace {
TEST_F(RigidbodyTest, ValuesThatAreNotNumbersAreRefusedByName) {
  // This warning comes from the NaN put into the transform at the end, which leaves the box
  // without a finite position as well.
  ExpectLogWarningStartingWith("Collider2D on \"bad\" has no area");
  GameObject* g = Object("bad", {0, 0});
  auto* rb = Body(g, RigidbodyType2D::Dynamic, 0);
  Box(g, {1, 1});
  const float nan = std::nanf("");
  rb->SetVelocity({1, 0});
  rb->SetVelocity({nan, 0});
  rb->AddForce({0, nan});
  rb->AddTorque(nan, ForceMode2D::Impulse);
  // Plain fields take the NaN without a check, so it is caught later and replaced by a default,
  // while the calls above refuse it and keep the old value.
  rb->angularVelocity = nan;
  rb->gravityScale = nan;
  Steps(2);
  ExpectLogWarning("Rigidbody2D on \"bad\": velocity is not a finite number; ignored");
  ExpectLogWarning("Rigidbody2D on \"bad\": force is not a finite number; ignored");
  ExpectLogWarning("Rigidbody2D on \"bad\": torque is not a finite number; ignored");
  ExpectLogWarning("Rigidbody2D on \"bad\": angularVelocity is not a finite number; using 0");
  ExpectLogWarning("Rigidbody2D on \"bad\": gravityScale is not a finite number; using 1");
  EXPECT_EQ(rb->velocity().x, 1);
  EXPECT_TRUE(std::isfinite(g->transform().position().y));

  g->transform().localPosition.x = nan;
  Steps(1);
  ExpectLogWarning("Rigidbody2D on \"bad\": its transform is not a finite position; the body stays put");
}

// The shapes have areas of about 0.000004 and 0.000003, while the box's distance enters the
// inertia squared, as 250000. Rounding at such extremes must not bring the inertia to 0 or below,
// since torque is divided by it.
TEST_F(RigidbodyTest, TinyShapesFarFromTheBodyKeepAPositiveInertia) {
  GameObject* g = Object("root", {0, 0});
  auto* rb = Body(g, RigidbodyType2D::Dynamic, 0);
  Box(Object("far", {500, 0}, g), {0.002f, 0.002f});
  g->AddComponent<CircleCollider2D>(0.001f);
  rb->AddTorque(1);
  Steps(2);
  EXPECT_GT(rb->inertia(), 0);
  EXPECT_TRUE(std::isfinite(rb->angularVelocity));
}
}  // namespace
