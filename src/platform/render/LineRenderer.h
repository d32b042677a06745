#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Renderer.h"

// A polyline of constant width (world units), such as an aiming line. Points are world positions when
// useWorldSpace, else positions in the object's own space (they follow its position, rotation and scale;
// the width does not scale). Turn it on and off with SetEnabled or its object's active flag.
class LineRenderer : public Renderer {
 public:
  std::vector<Vector3> points;
  float width = 0.05f;
  Color color = Color::red();
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(points.size()); }
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (Set) or read as zero (Get).
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  // The points in world units.
  std::vector<Vector2> WorldPoints() const;

  void Draw(Graphics& graphics, const Affine2& worldToScreen) override;
};
