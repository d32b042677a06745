/*
 * Keeps a list of particles that Emit fills, Simulate moves and thins out, and Draw turns into one
 * mesh of coloured quads. Play reseeds the emitter's own random stream before the burst, and both
 * the burst and the steady emission of Simulate go through Emit, which enforces the particle cap.
 * The emission state is shared: Play sets it, Simulate advances it, and Stop ends it without
 * touching living particles.
 */
#include "platform/render/ParticleSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteLibrary.h"

namespace {
Uint8 Channel(float v) {
  // Clamping comes first because a value outside 0..255 would not fit the byte; 0.5 gives 127.5,
  // which rounds to 128.
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

float ParticleSystem::Uniform(float a, float b) {
  if (b < a) std::swap(a, b);
  // Mapped here, not by std::uniform_real_distribution (each standard library has its own algorithm), so
  // a seed gives the same particles in the desktop and the browser builds.
  const double unit = double(stream_()) / double(std::mt19937::max());
  // The bounds are ordered by now, as std::clamp requires; it catches a float rounding that would
  // land just past b.
  return std::clamp(a + (b - a) * float(unit), a, b);
}

void ParticleSystem::Play() {
  stream_.seed(static_cast<uint32_t>(Random::engine()()));
  elapsed_ = 0;
  emitAccumulator_ = 0;
  // With a duration of zero Play gives just the burst, and Simulate returns before its emission
  // part.
  emitting_ = duration > 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() {
  emitting_ = false;
  emitAccumulator_ = 0;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  const Vector2 origin = transform().position().xy();
  const Vector2 up = gameObject() ? transform().up() : Vector2{0, 1};
  const float baseAngle = std::atan2(up.y, up.x);
  const float halfCone = std::clamp(coneAngle, 0.0f, 360.0f) / 2 * Mathf::Deg2Rad;
  // At the cap the remaining particles are dropped, not queued: Simulate has already taken them
  // off its accumulator.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    float angle = baseAngle + Uniform(-halfCone, halfCone);
    float speed = Uniform(speedMin, speedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.position = origin;
    if (radius > 0) {
      float a = Uniform(0, 2 * Mathf::PI);
      // The square root spreads the points evenly over the disc. A draw of 0.25 gives half the
      // radius, and the disc inside that holds a quarter of the area; without the root they would
      // crowd the centre.
      float r = radius * std::sqrt(Uniform(0, 1));
      p.position += Vector2{std::cos(a) * r, std::sin(a) * r};
    }
    // The floor keeps the lifetime above zero, since Draw divides the age by it.
    p.lifetime = std::max(Uniform(lifetimeMin, lifetimeMax), 1e-3f);
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Removing the dead before emitting frees their room under maxParticles, and particles emitted
  // below keep age 0 until the next step.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!emitting_) return;
  elapsed_ += dt;
  emitAccumulator_ += rate * dt;
  // Only whole particles can be emitted, so the fraction is carried over: rate 30 and dt 0.05 add
  // 1.5, which emits 1 now and 2 in the next step.
  int due = static_cast<int>(emitAccumulator_);
  emitAccumulator_ -= static_cast<float>(due);
  Emit(due);
  if (elapsed_ >= duration) {
    if (loop) {
      // The overshoot is kept so that loops do not drift. With duration 1, an elapsed time of 2.3
      // becomes 0.3, and a single burst follows however many periods one long step covered.
      elapsed_ = std::fmod(elapsed_, duration);
      Emit(burstCount);
    } else {
      emitting_ = false;
    }
  }
}

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  Simulate(Time::deltaTime);
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
}

void ParticleSystem::Draw(Graphics& graphics, const Affine2& worldToScreen) {
  if (particles_.empty()) return;
  const Sprite* s = sprite ? sprite : SpriteLibrary::Get("circle");
  SDL_Texture* texture = s ? graphics.TextureFor(*s) : nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  vertices.reserve(particles_.size() * 4);
  indices.reserve(particles_.size() * 6);
  static const float kU[4] = {0, 1, 1, 0}, kV[4] = {0, 0, 1, 1};
  static const float kX[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, kY[4] = {0.5f, 0.5f, -0.5f, -0.5f};
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const Color c = Color::Lerp(startColor, endColor, t);
    const float size = startSize + (endSize - startSize) * t;
    if (c.a <= 0 || size <= 0) continue;
    const SDL_Color sc{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    const int base = static_cast<int>(vertices.size());
    for (int k = 0; k < 4; ++k) {
      Vector2 at = worldToScreen.Apply(p.position + Vector2{kX[k] * size, kY[k] * size});
      vertices.push_back(SDL_Vertex{{at.x, at.y}, sc, {kU[k], kV[k]}});
    }
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  }
  graphics.DrawVertices(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                        static_cast<int>(indices.size()));
}
