/*
 * Runs particle emitters in small scenes and checks how many particles live, where they are and
 * when the emitter counts as playing or emitting. MakeEmitter() sets up a burst that Play()
 * releases at once; time then advances through scene frames or directly through Simulate().
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"

namespace {
// Equal minimum and maximum give every particle the same lifetime of 0.5 s, so the whole burst
// ends together.
ParticleSystem* MakeEmitter(Scene& scene) {
  GameObject* g = scene.CreateObject("flash");
  g->transform().localPosition = {1, 2, 0};
  auto* p = g->AddComponent<ParticleSystem>();
  p->burstCount = 12;
  p->lifetimeMin = p->lifetimeMax = 0.5f;
  return p;
}

std::vector<Vector2> Positions(const ParticleSystem& p) {
  std::vector<Vector2> out;
  for (const auto& particle : p.particles()) out.push_back(particle.position);
  return out;
}
}  // namespace

TEST(ParticleSystem, BurstLivesItsLifetime) {
  Scene scene;
  ParticleSystem* p = MakeEmitter(scene);
  EXPECT_FALSE(p->isPlaying());
  p->Play();
  EXPECT_EQ(p->particles().size(), 12u);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FALSE(p->isEmitting());  // a burst only
  for (const auto& particle : p->particles()) EXPECT_EQ(particle.position, (Vector2{1, 2}));
  // 29 frames are 0.483 s, still within the lifetime. The count is next checked after 31 frames,
  // 0.517 s, because rounding may put the 30th on either side of 0.5.
  for (int i = 0; i < 29; ++i) scene.Frame(1.0f / 60);
  EXPECT_EQ(p->particles().size(), 12u);
  scene.Frame(1.0f / 60);
  scene.Frame(1.0f / 60);
  EXPECT_TRUE(p->particles().empty());
  EXPECT_FALSE(p->isPlaying());
}

TEST(ParticleSystem, SameSeedSameParticles) {
  auto run = [](uint64_t seed) {
    Scene scene;
    // The seed must be set before Play(), which draws the random values of the burst.
    Random::InitState(seed);
    ParticleSystem* p = MakeEmitter(scene);
    p->speedMin = 1;
    p->speedMax = 4;
    p->Play();
    // Ten frames are 0.167 s, so the particles are still alive; with empty lists the comparison of
    // equal seeds would prove nothing.
    for (int i = 0; i < 10; ++i) scene.Frame(1.0f / 60);
    return Positions(*p);
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST(ParticleSystem, ConeGravityAndRate) {
  Scene scene;
  ParticleSystem* p = MakeEmitter(scene);
  p->coneAngle = 0;  // straight up the object's y axis
  p->speedMin = p->speedMax = 2;
  p->gravity = 10;
  p->burstCount = 1;
  p->lifetimeMin = p->lifetimeMax = 5;
  p->Play();
  p->Simulate(0.1f);
  const auto& particle = p->particles().front();
  EXPECT_NEAR(particle.position.x, 1, 1e-5);
  EXPECT_NEAR(particle.velocity.y, 2 - 10 * 0.1f, 1e-4);
  EXPECT_GT(particle.position.y, 2);

  // Removes the burst particle, which lives 5 s and would add one to the counts below. The
  // reference taken above must not be used from here on.
  p->Clear();
  p->burstCount = 0;
  p->rate = 20;
  p->duration = 1;
  p->Play();
  EXPECT_TRUE(p->isEmitting());
  for (int i = 0; i < 10; ++i) p->Simulate(0.05f);  // 0.5 s: 10 particles
  EXPECT_EQ(p->particles().size(), 10u);
  // One particle comes with each 0.05 s step. Emission ends at the duration of 1 s, so of these 20
  // steps only the first 10 add to the count.
  for (int i = 0; i < 20; ++i) p->Simulate(0.05f);
  EXPECT_FALSE(p->isEmitting());
  EXPECT_EQ(p->particles().size(), 20u);
  p->Stop();
  p->maxParticles = 20;
  p->Emit(5);  // at the cap
  EXPECT_EQ(p->particles().size(), 20u);
}

TEST(ParticleSystem, HidingTheObjectClearsIt) {
  Scene scene;
  ParticleSystem* p = MakeEmitter(scene);
  p->Play();
  p->gameObject()->SetActive(false);
  EXPECT_FALSE(p->isPlaying());
}
