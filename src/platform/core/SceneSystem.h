#pragma once

// A per-scene service (input, UI routing, physics, rendering) that joins the frame at fixed points.
// Systems are owned by their scene and run in ascending order() within each frame step.
//
// Every system's order, in one table (docs/engine.md repeats it):
//   -2000  AppInputSystem  window and key events of the frame, the scripted input's presses
//   -1000  UISystem        pointers and keys routed to the UI; button and page-view handlers run here
//                          (step 1); the canvases laid out (steps 1 and 7, OnFrameEnd)
//    -900  AutoPlayer      the bot (src/app): acts on the panels the frame's UI handlers left
//       0  PhysicsWorld    physics step and trigger contacts (OnFixedStep); bodies drawn
//                          between their last two steps (OnDrawBegin, OnDrawEnd)
//    1000  RenderSystem    the world, then the canvases
namespace SystemOrder {
constexpr int kAppInput = -2000;
constexpr int kUI = -1000;
constexpr int kAfterUI = -900;
constexpr int kPhysics = 0;
constexpr int kRender = 1000;
}  // namespace SystemOrder

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Frame step 1: platform events, input routing, UI handlers.
  virtual void OnFrameBegin() {}
  // Frame step 3, once per physics step after every FixedUpdate (dt = Time::fixedDeltaTime).
  virtual void OnFixedStep(float /*dt*/) {}
  // End of frame step 7, after the destroys, in every frame, drawn or not: what must leave the world
  // the same whether or not the frame is drawn (the UI's layout) runs here, never in OnRender.
  virtual void OnFrameEnd() {}
  // Frame step 8, when the frame is drawn. Draws only: the world it leaves is the one it found.
  virtual void OnRender() {}
  // Around every drawing of the scene (Scene::BeginDraw / EndDraw): what is changed for the drawing
  // (bodies placed between their last two physics steps) is put back exactly before game code runs.
  virtual void OnDrawBegin() {}
  virtual void OnDrawEnd() {}
  // Lower runs first: one of the SystemOrder places above.
  virtual int order() const { return SystemOrder::kPhysics; }
};
