/*
 * Converts between world units and output pixels and keeps one list of enabled cameras shared by
 * all scenes. OnEnable and OnDisable maintain that list, and the lookups scan it from the front,
 * so a scene's earliest enabled camera wins. For the conversions, ShownAspect picks the aspect,
 * FitViewport places the rectangle, and WorldToScreenMatrix scales the view into it.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSystem.h"

namespace {
// Enabled cameras, in the order they were enabled.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera* Camera::main() {
  return FirstEnabledIn(Scene::current());
}

Camera* Camera::FirstEnabledIn(const Scene* scene) {
  if (!scene) return nullptr;
  for (Camera* c : Enabled())
    if (c->gameObject()->scene() == scene) return c;
  return nullptr;
}

Camera::Viewport Camera::FitViewport(int outW, int outH, float aspect) {
  Viewport v;
  const float w = static_cast<float>(std::max(outW, 0)), h = static_cast<float>(std::max(outH, 0));
  if (w <= 0 || h <= 0 || aspect <= 0) return v;
  if (w / h > aspect) {
    v.h = h;
    v.w = h * aspect;
    v.x = (w - v.w) / 2;
  } else {
    v.w = w;
    v.h = w / aspect;
    v.y = (h - v.h) / 2;
  }
  return v;
}

float Camera::ShownAspect(int outW, int outH) const {
  if (outW <= 0 || outH <= 0) return aspect;
  const float output = static_cast<float>(outW) / static_cast<float>(outH);
  // At the default aspect, 1000 x 2000 pixels gives 0.5, which is kept, while 1000 x 3000 gives
  // 0.333, raised to 0.429. The min keeps the lower bound from exceeding the upper one, which
  // std::clamp requires, when aspect is set below kTallestAspect.
  return std::clamp(output, std::min(kTallestAspect, aspect), aspect);
}

Camera::Viewport Camera::viewport(int outW, int outH) const {
  return FitViewport(outW, outH, ShownAspect(outW, outH));
}

Affine2 Camera::WorldToScreenMatrix(int outW, int outH) const {
  const float shown = ShownAspect(outW, outH);
  Viewport v = FitViewport(outW, outH, shown);
  // The width is what the view always shows in full: a taller view shows more height at the same scale
  // (at 9:16 and wider the height fits, as it always did).
  float s = 0;
  if (shown < aspect)
    s = viewWidth() > 0 ? v.w / viewWidth() : 0;
  else
    s = viewHeight() > 0 ? v.h / viewHeight() : 0;
  // Negative y scale because pixels run down. With the defaults on 720 x 1280, s is 1280 / 12.8 =
  // 100.
  Affine2 toPixels{s, 0, 0, -s, v.x + v.w / 2, v.y + v.h / 2};
  Affine2 view = Affine2::TRS(transform().position().xy(), transform().rotation(), {1, 1});
  return toPixels * view.Inverse();
}

Vector2 Camera::WorldToScreenPoint(Vector2 world, int outW, int outH) const {
  return WorldToScreenMatrix(outW, outH).Apply(world);
}

Vector2 Camera::ScreenToWorldPoint(Vector2 pixels, int outW, int outH) const {
  return WorldToScreenMatrix(outW, outH).Inverse().Apply(pixels);
}

Camera::~Camera() {
  // The list holds raw pointers, so a camera must leave it before it dies; removing an absent one
  // does nothing.
  OnDisable();
}

void Camera::Awake() {
  if (Scene* s = gameObject()->scene()) s->System<RenderSystem>();
}

void Camera::OnEnable() {
  auto& list = Enabled();
  // Enabling twice keeps the first place; disabling in between moves the camera to the end.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

namespace {
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "Camera enabled cameras", ProcessState::Lifetime::Run, [] { Enabled().clear(); },
    [] { return Enabled().empty(); });
}  // namespace
