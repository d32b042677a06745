#pragma once

#include "platform/core/SceneSystem.h"

class Scene;

// Moves the audio backend's clock on once per frame by Time::unscaledDeltaTime, before any Update, so
// every player sees the same time in a frame. Made by the first AudioSource of a scene.
class AudioSystem : public SceneSystem {
 public:
  explicit AudioSystem(Scene& /*scene*/) {}
  void OnFrameBegin() override;
  int order() const override { return -100; }
};
