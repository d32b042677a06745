#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Vector2.h"
#include "platform/render/Renderer.h"

// Blood and debris of hits and kills: drops and chips thrown from the point of a hit that fall with
// gravity, land on the floor, lie there as small splats and fade. Only looks: every draw comes from the
// visual random stream, no particle is a physics body or a scene object, and no rule reads them, so the
// same seed and input play the same game with any amount of it. Off (nothing thrown) while motion is
// reduced (the stored setting).
//
// One renderer for every particle of the scene: at most kMaxParticles quads in at most two draws a frame
// (drops on the round sprite, chips untextured), none while nothing flies or lies. Simulated with scaled
// time, so a pause freezes it and the hit-stop and the slow motion slow it; the end of a run clears it.
class Splatter : public Renderer, public SingleInstance<Splatter> {
 public:
  // Tuned by eye; docs/enemies.md keeps the figures.
  static constexpr int kMaxParticles = 160;
  static constexpr float kGravity = 14;             // world units / s²
  static constexpr float kLieSeconds = 2.5f;        // on the floor before it is gone
  static constexpr float kFadeSeconds = 0.6f;       // the last part of the lying time, fading out
  static constexpr float kFallWithoutFloor = 0.8f;  // world units, with no player to stand on
  static constexpr int kHitDrops = 7, kHeadshotDrops = 11, kKillDrops = 16, kKillChips = 5, kArmorChips = 6;

  struct Particle {
    Vector2 position;  // world units
    Vector2 velocity;  // world units per second
    float floorY = 0;  // where it lands
    float size = 0.06f;
    float spin = 0, angle = 0;  // chips turn while they fly, degrees per second and degrees
    float lying = -1;           // seconds on the floor; negative while it flies
    Color color;
    bool chip = false;
  };

  // A hit at `at` by a shot travelling along `direction` (its sign): drops thrown mostly onward.
  void Hit(Vector2 at, float direction, float floorY, bool headshot);
  // A kill: more drops and a few dark chips.
  void Kill(Vector2 at, float direction, float floorY);
  // A hit on a worn armour piece of colour `armor`: chips of it, no blood.
  void ArmorHit(Vector2 at, float direction, float floorY, Color armor);
  // The floor a particle thrown from `at` lands on: the active player's floor when it lies below `at`
  // (the enemies fight on it), else a little below `at`.
  static float FloorBelow(Vector2 at);
  // Forgets every particle (the end of a run).
  void Clear() { particles_.clear(); }

  const std::vector<Particle>& particles() const { return particles_; }
  void Simulate(float dt);
  void Draw(Graphics& graphics, const Affine2& worldToScreen) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Throw(Vector2 at, float direction, float floorY, int count, bool chip, Color color, float spread);

  std::vector<Particle> particles_;
};
