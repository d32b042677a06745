#pragma once

#include <functional>

#include "platform/core/SceneSystem.h"

class Scene;

// The application's part of frame step 1: before the scene's UISystem routes its queue, the app shell
// pumps SDL's events and delivers the input script's due events into it. Every scene the App runs gets
// one; scenes without an App (tests) never make it.
class AppInputSystem : public SceneSystem {
 public:
  explicit AppInputSystem(Scene& scene) : scene_(scene) {}

  // First of all systems, so the UI routes this frame's events.
  int order() const override { return SystemOrder::kAppInput; }
  void OnFrameBegin() override {
    if (pump) pump(scene_);
  }

  std::function<void(Scene&)> pump;

 private:
  Scene& scene_;
};
