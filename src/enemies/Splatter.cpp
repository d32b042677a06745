/*
 * Throws short-lived particles, moves them by hand and draws them as one batch of quads. Hit, Kill
 * and ArmorHit choose the count, colour, spread and chip flag for Throw, which appends to
 * particles_. Update advances that list through Simulate, and Draw turns whatever is left into
 * vertices. The list stays in order of age, which Throw relies on when it makes room.
 */
#include "enemies/Splatter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "enemies/GameFeel.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteLibrary.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"

namespace {
constexpr Color kBlood{0.72f, 0.04f, 0.07f, 1};
constexpr Color kDarkBlood{0.45f, 0.02f, 0.04f, 1};
constexpr Color kChip{0.2f, 0.19f, 0.22f, 1};
// A drop flattens into a splat this much wider and lower when it lands.
constexpr float kSplatWide = 1.7f, kSplatLow = 0.45f;

// Clamps before scaling, because a value outside 0 to 1 would not fit the byte; 0.72 becomes 184.
Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void Splatter::Awake() {
  RegisterInstance();
}

void Splatter::OnDestroy() {
  ClearInstance();
}

float Splatter::FloorBelow(Vector2 at) {
  if (const PlayerMain* player = PlayerCreator::ActivePlayerMain.get()) {
    // The player's root stands this far above its floor (it starts so on the ground floor, at height 0).
    const float floor = player->transform().position().y - PlayerCreator::kStartPosition.y;
    // When the player stands higher than the hit, that floor cannot be fallen onto, so the fixed
    // drop below the point applies.
    if (floor <= at.y) return floor;
  }
  return at.y - kFallWithoutFloor;
}

void Splatter::Hit(Vector2 at, float direction, float floorY, bool headshot) {
  Throw(at, direction, floorY, headshot ? kHeadshotDrops : kHitDrops, false, kBlood, 0.8f);
}

void Splatter::Kill(Vector2 at, float direction, float floorY) {
  Throw(at, direction, floorY, kKillDrops, false, kBlood, 1.2f);
  Throw(at, direction, floorY, kKillChips, true, kChip, 1.2f);
}

void Splatter::ArmorHit(Vector2 at, float direction, float floorY, Color armor) {
  Throw(at, direction, floorY, kArmorChips, true, armor, 1);
}

void Splatter::Throw(Vector2 at, float direction, float floorY, int count, bool chip, Color color,
                     float spread) {
  // Particles already in the list are left to fall and fade.
  if (GameFeel::ReducedMotion()) return;
  const float onward = Mathf::Sign(direction);
  for (int i = 0; i < count; ++i) {
    // The oldest give way: a full scene drops what has lain longest (they go in the order they came).
    if (static_cast<int>(particles_.size()) >= kMaxParticles) particles_.erase(particles_.begin());
    Particle p;
    p.position = at + Vector2{Random::VisualRange(-0.05f, 0.05f), Random::VisualRange(-0.05f, 0.05f)};
    // Mostly onward with the shot and up; a few splash back toward the shooter.
    const float back = Random::VisualRange(0, 1) < 0.2f ? -0.5f : 1.0f;
    // The sideways speed alone is scaled by spread: with 1.2 a drop flies onward at 0.72 to 3.84
    // units per second, or back at half that.
    p.velocity = {onward * back * Random::VisualRange(0.6f, 3.2f) * spread, Random::VisualRange(0.5f, 3.6f)};
    // Keeps the floor from lying above the hit; the landing step would otherwise lift the particle
    // up to it.
    p.floorY = std::min(floorY, at.y);
    p.chip = chip;
    p.size = chip ? Random::VisualRange(0.05f, 0.09f) : Random::VisualRange(0.04f, 0.085f);
    p.color = chip ? Color::Lerp(color, Color(0, 0, 0, 1), Random::VisualRange(0, 0.35f))
                   : Color::Lerp(color, kDarkBlood, Random::VisualRange(0, 1));
    p.spin = chip ? Random::VisualRange(-720, 720) : 0;
    particles_.push_back(p);
  }
}

void Splatter::Simulate(float dt) {
  if (dt <= 0 || particles_.empty()) return;
  for (Particle& p : particles_) {
    // Negative lying means flight; from 0 on it is a clock, and the particle no longer moves or
    // turns.
    if (p.lying >= 0) {
      p.lying += dt;
      continue;
    }
    p.velocity.y -= kGravity * dt;
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
    if (p.position.y <= p.floorY) {
      p.position.y = p.floorY;
      p.velocity = {0, 0};
      p.lying = 0;
    }
  }
  // remove_if keeps the survivors in order, so the front remains the oldest.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.lying >= kLieSeconds; }),
                   particles_.end());
}

void Splatter::Update() {
  Simulate(Time::deltaTime);
}

void Splatter::Draw(Graphics& graphics, const Affine2& worldToScreen) {
  if (particles_.empty()) return;
  const Sprite* round = SpriteLibrary::Get("circle");
  SDL_Texture* texture = round ? graphics.TextureFor(*round) : nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  vertices.reserve(particles_.size() * 4);
  indices.reserve(particles_.size() * 6);
  static const float kX[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, kY[4] = {0.5f, 0.5f, -0.5f, -0.5f};
  // Drops use the whole round sprite; chips its solid middle, so both go in one draw.
  static const float kRoundU[4] = {0, 1, 1, 0}, kRoundV[4] = {0, 0, 1, 1};
  static const float kSolidU[4] = {0.4f, 0.6f, 0.6f, 0.4f}, kSolidV[4] = {0.4f, 0.4f, 0.6f, 0.6f};
  for (const Particle& p : particles_) {
    // Full until 1.9 seconds on the floor, then falling evenly: at 2.2 seconds it is 0.3 / 0.6 =
    // 0.5.
    const float fade = p.lying < 0 ? 1 : std::clamp((kLieSeconds - p.lying) / kFadeSeconds, 0.0f, 1.0f);
    const SDL_Color c{Channel(p.color.r), Channel(p.color.g), Channel(p.color.b), Channel(p.color.a * fade)};
    // A landed drop lies flat on the floor, its lower edge on it.
    const bool splat = p.lying >= 0 && !p.chip;
    // Holds the full width and height, since the corners lie at plus or minus 0.5 of it. A drop of
    // size 0.08 lands as 0.136 by 0.036, its centre raised by 0.018.
    const Vector2 half{p.size * (splat ? kSplatWide : 1), p.size * (splat ? kSplatLow : 1)};
    const Vector2 centre = p.position + Vector2{0, splat ? half.y / 2 : 0};
    const float a = p.angle * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
    const int base = static_cast<int>(vertices.size());
    for (int k = 0; k < 4; ++k) {
      const Vector2 local{kX[k] * half.x, kY[k] * half.y};
      const Vector2 turned{local.x * cs - local.y * sn, local.x * sn + local.y * cs};
      const Vector2 at = worldToScreen.Apply(centre + turned);
      const float u = p.chip ? kSolidU[k] : kRoundU[k], v = p.chip ? kSolidV[k] : kRoundV[k];
      vertices.push_back(SDL_Vertex{{at.x, at.y}, c, {u, v}});
    }
    // Two triangles share corners 0 and 2; base shifts them to this particle's own four, so the
    // second quad uses 4, 5, 6 and 4, 6, 7.
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  }
  graphics.DrawVertices(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                        static_cast<int>(indices.size()));
}
