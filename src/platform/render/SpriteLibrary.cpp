#include "platform/render/SpriteLibrary.h"

#include <cmath>
#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

namespace {
struct Library {
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
  std::set<std::string, std::less<>> reportedMissing;
  bool builtIns = false;
};

// Constructed on the first call, so it is usable even during static initialisation elsewhere.
Library& Lib() {
  static Library lib;
  return lib;
}

// Alternates outer and inner vertices anticlockwise from the top. For 5 points the step is 36
// degrees: i = 0 gives (0.5, 1), and i = 1 lies at 126 degrees on the inner radius.
std::vector<Vector2> Star(int points, float innerRatio) {
  std::vector<Vector2> out;
  const float pi = 3.14159265f;
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2 == 0) ? 0.5f : 0.5f * innerRatio;
    float a = pi / 2 + static_cast<float>(i) * pi / static_cast<float>(points);
    out.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
  }
  return out;
}

void Store(Sprite s) {
  // Copied before the sprite, and its name with it, is moved away.
  std::string key = s.name();
  Lib().sprites[key] = std::make_unique<Sprite>(std::move(s));
}

// Running this before Add stores anything lets a caller's "circle" replace the built-in instead of
// being overwritten by it later.
void EnsureBuiltIns() {
  Library& lib = Lib();
  if (lib.builtIns) return;
  lib.builtIns = true;
  // Sizes are large enough that on-screen shapes are mostly drawn smaller than their textures.
  Store(Sprite::Rectangle("square", 16, 16));
  Store(Sprite::RoundedRectangle("rounded", 192, 192, 64));
  Store(Sprite::Circle("circle", 256));
  Store(Sprite::Ring("ring", 256, 32));
  Store(Sprite::Polygon("triangle", {{0.5f, 1}, {1, 0}, {0, 0}}, 128, 128));
  Store(Sprite::Polygon("diamond", {{0.5f, 1}, {1, 0.5f}, {0.5f, 0}, {0, 0.5f}}, 128, 128));
  Store(Sprite::Polygon(
      "arrow", {{0, 0.35f}, {0.6f, 0.35f}, {0.6f, 0.1f}, {1, 0.5f}, {0.6f, 0.9f}, {0.6f, 0.65f}, {0, 0.65f}},
      128, 128));
  Store(Sprite::Polygon("star", Star(5, 0.45f), 192, 192));
}
}  // namespace

Sprite* SpriteLibrary::Get(std::string_view name) {
  EnsureBuiltIns();
  Library& lib = Lib();
  auto it = lib.sprites.find(name);
  if (it != lib.sprites.end()) return it->second.get();
  // insert reports true only for a new name, so a lookup repeated every frame logs once.
  if (lib.reportedMissing.insert(std::string(name)).second)
    Log::Warning("SpriteLibrary: no sprite named \"" + std::string(name) + "\"");
  return nullptr;
}

Sprite* SpriteLibrary::Add(Sprite sprite) {
  EnsureBuiltIns();
  // Creates an empty slot for a new name, and reads the name before the sprite is moved.
  auto& slot = Lib().sprites[sprite.name()];
  // Replacing moves a new description into the same Sprite object, so pointers handed out stay valid;
  // the new id makes every Graphics build a new texture for it.
  if (slot)
    *slot = std::move(sprite);
  else
    slot = std::make_unique<Sprite>(std::move(sprite));
  return slot.get();
}

bool SpriteLibrary::Has(std::string_view name) {
  EnsureBuiltIns();
  return Lib().sprites.find(name) != Lib().sprites.end();
}

std::vector<std::string> SpriteLibrary::Names() {
  EnsureBuiltIns();
  std::vector<std::string> out;
  // Names come out sorted, in map order.
  for (const auto& [name, s] : Lib().sprites) out.push_back(name);
  return out;
}

namespace {
// The sprites are a cache of constant shapes and stay. The names reported missing (each is reported once)
// grow by design: reset, not checked.
[[maybe_unused]] const bool kRegistered =
    ProcessState::Register("SpriteLibrary reported missing names", ProcessState::Lifetime::Process,
                           [] { Lib().reportedMissing.clear(); });
}  // namespace
