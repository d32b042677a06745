#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Renderer.h"

class Sprite;

// A small emitter: on Play it emits `burstCount` particles at once and then `rate` per second for
// `duration` seconds (looping repeats the duration). Particles start at the object's world position (inside
// `radius`), move in a direction inside the cone of `coneAngle` degrees around the object's up axis
// (360 = a full circle), with a speed from the range, fall with `gravity` (world units/s², along -y), and
// blend colour and size from start to end over their lifetime. Simulated in Update with scaled time;
// particles live in world space (they stay where they were emitted when the object moves).
// Each Play seeds the emitter's own stream with one draw from the engine's Random, so a seeded run
// replays the same particles.
class ParticleSystem : public Renderer {
 public:
  struct Particle {
    Vector2 position;  // world units
    Vector2 velocity;  // world units per second
    float age = 0;     // seconds
    float lifetime = 1;
  };

  int burstCount = 10;
  float rate = 0;      // particles per second after the burst
  float duration = 0;  // seconds of rate emission
  bool loop = false;
  bool playOnAwake = false;
  float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
  float speedMin = 1, speedMax = 3;  // world units per second
  float coneAngle = 360;             // degrees, centred on the object's up axis
  float radius = 0;                  // world units around the position where particles appear
  float gravity = 0;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float startSize = 0.15f, endSize = 0.05f;  // world units
  int maxParticles = 500;
  Sprite* sprite = nullptr;  // null: the built-in "circle"

  void Play();
  // Stops emitting; particles alive keep flying until their lifetime ends. Clear removes them.
  void Stop();
  void Clear();
  // Emits count particles at once.
  void Emit(int count);
  // Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances the simulation by dt seconds (Update calls it with the frame's scaled time).
  void Simulate(float dt);

  void Draw(Graphics& graphics, const Affine2& worldToScreen) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  float Uniform(float a, float b);
  bool emitting_ = false;
  float elapsed_ = 0;
  float emitAccumulator_ = 0;
  std::vector<Particle> particles_;
  std::mt19937 stream_{1};
};
