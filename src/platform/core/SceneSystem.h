#pragma once

// A per-scene service (physics, input, rendering, audio) that joins the frame at fixed points.
// Systems are owned by their scene and run in ascending order().
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Frame step 1: platform events, input routing, UI handlers.
  virtual void OnFrameBegin() {}
  // Frame step 3, once per physics step after every FixedUpdate (dt = Time::fixedDeltaTime).
  virtual void OnFixedStep(float /*dt*/) {}
  // Frame step 8, when the frame is drawn.
  virtual void OnRender() {}
  // Lower runs first.
  virtual int order() const { return 0; }
};
