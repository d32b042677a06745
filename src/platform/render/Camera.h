#pragma once

#include "platform/core/Affine2.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

class Scene;

// An orthographic camera looking at its object's (x, y); the view is a portrait rectangle of aspect
// 9:16, orthographicSize (half its height, world units) high, fitted into the output. A taller output
// shows more above and below, the width staying (up to 9:21, then bars above and below); a wider one
// gets bars at the sides. Default view: 7.2 x 12.8 units. The camera's rotation turns the view.
// What the view shows never changes what the game does.
class Camera : public Component {
 public:
  ~Camera() override;
  float orthographicSize = 6.4f;
  float aspect = 9.0f / 16.0f;                           // width / height of the view
  static constexpr float kTallestAspect = 9.0f / 21.0f;  // the tallest output filled
  Color backgroundColor = Color::FromHex(0x1e2430);

  // A rectangle of output pixels (origin top left).
  struct Viewport {
    float x = 0, y = 0, w = 0, h = 0;
  };

  // The enabled camera of the current scene enabled first; null when there is none.
  static Camera* main();
  // The enabled camera of that scene enabled first; null when there is none.
  static Camera* FirstEnabledIn(const Scene* scene);
  // The largest centred rectangle of the given aspect inside an output of outW x outH pixels.
  static Viewport FitViewport(int outW, int outH, float aspect);

  // World width and height that the view shows.
  float viewHeight() const { return orthographicSize * 2; }
  float viewWidth() const { return orthographicSize * 2 * aspect; }
  // The output's rectangle the view fills: the whole output between 9:21 and 9:16.
  Viewport viewport(int outW, int outH) const;
  // The aspect of that rectangle: the output's, kept between 9:21 and the view's own.
  float ShownAspect(int outW, int outH) const;
  // World units to output pixels (y down) and back.
  Affine2 WorldToScreenMatrix(int outW, int outH) const;
  Vector2 WorldToScreenPoint(Vector2 world, int outW, int outH) const;
  Vector2 ScreenToWorldPoint(Vector2 pixels, int outW, int outH) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
