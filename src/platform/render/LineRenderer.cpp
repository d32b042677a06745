/*
 * Turns a list of points into one mesh of quads and hands it to Graphics in a single untextured
 * call. Draw first asks WorldPoints for the centreline, which settles whether the object's
 * transform applies, and only then adds the width, so that scaling the object moves the points
 * without thickening the line.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Graphics.h"

void LineRenderer::SetPositionCount(int count) {
  // A negative count empties the list instead of wrapping to a huge size_t.
  points.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index >= 0 && index < positionCount()) points[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return points[static_cast<size_t>(index)];
}

std::vector<Vector2> LineRenderer::WorldPoints() const {
  std::vector<Vector2> out;
  out.reserve(points.size());
  if (useWorldSpace) {
    for (const Vector3& p : points) out.push_back(p.xy());
  } else {
    const Affine2 m = transform().localToWorldMatrix();
    for (const Vector3& p : points) out.push_back(m.Apply(p.xy()));
  }
  return out;
}

void LineRenderer::Draw(Graphics& graphics, const Affine2& worldToScreen) {
  if (points.size() < 2 || width <= 0 || color.a <= 0) return;
  const std::vector<Vector2> world = WorldPoints();
  std::vector<Vector2> positions;
  std::vector<int> indices;
  positions.reserve(world.size() * 4);
  indices.reserve(world.size() * 6);
  const float half = width / 2;
  // One quad per segment; the width is in world units, across the segment.
  for (size_t i = 0; i + 1 < world.size(); ++i) {
    Vector2 dir = (world[i + 1] - world[i]).normalized();
    // A segment without a direction has no side to widen towards, so it adds no quad. For that
    // reason base comes from positions.size() and not from i.
    if (dir == Vector2{}) continue;
    // The direction turned by a quarter: for dir (1, 0) and width 0.05 it is (0, 0.025), so the
    // quad reaches 0.025 to each side.
    Vector2 n{-dir.y * half, dir.x * half};
    int base = static_cast<int>(positions.size());
    positions.push_back(worldToScreen.Apply(world[i] + n));
    positions.push_back(worldToScreen.Apply(world[i + 1] + n));
    positions.push_back(worldToScreen.Apply(world[i + 1] - n));
    positions.push_back(worldToScreen.Apply(world[i] - n));
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  }
  graphics.DrawTriangles(nullptr, positions.data(), nullptr, static_cast<int>(positions.size()),
                         indices.data(), static_cast<int>(indices.size()), color);
}
