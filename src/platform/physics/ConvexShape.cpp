/*
 * Turns four corners, or a centre and radius, into the Box2D shape used by fixtures, mass
 * computation and ray casts. The setters drop kind_ to None first and raise it once every check
 * has passed, so a failed call leaves no stale shape. The queries then branch on kind_ to choose
 * between polygon_ and circle_.
 */
#include "platform/physics/ConvexShape.h"

#include <cmath>

namespace {
bool Finite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
float Cross(Vector2 a, Vector2 b) {
  return a.x * b.y - a.y * b.x;
}
}  // namespace

bool ConvexShape::SetQuad(const Vector2 (&corners)[4]) {
  kind_ = Kind::None;
  for (const Vector2& c : corners)
    if (!Finite(c)) return false;
  Vector2 u = corners[1] - corners[0];
  Vector2 v = corners[3] - corners[0];
  // The sign gives the winding: u (2, 0) and v (0, 1) make 2, counter-clockwise; mirrored in x, u
  // (-2, 0) makes -2 and the corners are stored in reverse.
  float area = Cross(u, v);
  // The negated comparisons also reject NaN.
  if (!(u.magnitude() >= kMinimumExtent) || !(v.magnitude() >= kMinimumExtent) ||
      !(std::fabs(area) >= kMinimumExtent * kMinimumExtent))
    return false;
  // Box2D wants counter-clockwise vertices; a mirrored frame turns the corners clockwise.
  const bool ccw = area > 0;
  Vector2 sum{};
  for (int i = 0; i < 4; ++i) {
    const Vector2& c = corners[ccw ? i : 3 - i];
    polygon_.m_vertices[i].Set(c.x, c.y);
    sum += c;
  }
  for (int i = 0; i < 4; ++i) {
    b2Vec2 edge = polygon_.m_vertices[(i + 1) % 4] - polygon_.m_vertices[i];
    // Crossing an edge with 1 turns it clockwise, which points outward for counter-clockwise
    // corners: the bottom edge (2, 0) gives (0, -2), normalized to (0, -1).
    b2Vec2 n = b2Cross(edge, 1.0f);
    n.Normalize();
    polygon_.m_normals[i] = n;
  }
  polygon_.m_count = 4;
  polygon_.m_centroid.Set(sum.x / 4, sum.y / 4);  // a parallelogram's centroid is its corners' mean
  polygon_.m_radius = b2_polygonRadius;
  kind_ = Kind::Polygon;
  return true;
}

bool ConvexShape::SetCircle(Vector2 center, float radius) {
  kind_ = Kind::None;
  if (!Finite(center) || !std::isfinite(radius) || !(radius >= kMinimumExtent)) return false;
  circle_.m_p.Set(center.x, center.y);
  circle_.m_radius = radius;
  kind_ = Kind::Circle;
  return true;
}

const b2Shape* ConvexShape::shape() const {
  switch (kind_) {
    case Kind::Polygon:
      return &polygon_;
    case Kind::Circle:
      return &circle_;
    case Kind::None:
      break;
  }
  return nullptr;
}

int ConvexShape::vertexCount() const {
  switch (kind_) {
    case Kind::Polygon:
      return polygon_.m_count;
    case Kind::Circle:
      return 1;
    case Kind::None:
      break;
  }
  return 0;
}

// For None this is the polygon array, to be read no further than a vertexCount() of 0 allows.
const b2Vec2* ConvexShape::vertices() const {
  return kind_ == Kind::Circle ? &circle_.m_p : polygon_.m_vertices;
}

float ConvexShape::outlineRadius() const {
  return kind_ == Kind::Circle ? circle_.m_radius : 0.0f;
}

bool ConvexShape::NearlyEquals(const ConvexShape& other, float tolerance) const {
  if (kind_ != other.kind_) return false;
  if (kind_ == Kind::None) return true;
  if (std::fabs(outlineRadius() - other.outlineRadius()) > tolerance) return false;
  if (vertexCount() != other.vertexCount()) return false;
  // Vertices are compared index by index, so the same outline started from another corner counts
  // as different.
  for (int i = 0; i < vertexCount(); ++i) {
    b2Vec2 d = vertices()[i] - other.vertices()[i];
    if (std::fabs(d.x) > tolerance || std::fabs(d.y) > tolerance) return false;
  }
  return true;
}

void ConvexShape::MassProperties(float& area, b2Vec2& centroid, float& inertia) const {
  if (kind_ == Kind::Circle) {
    const float r2 = circle_.m_radius * circle_.m_radius;
    area = b2_pi * r2;
    centroid = circle_.m_p;
    inertia = area * r2 * 0.5f;
    return;
  }
  // The parallelogram is the unit square mapped by its edges u and v: I = A (|u|^2 + |v|^2) / 12.
  const b2Vec2 u = polygon_.m_vertices[1] - polygon_.m_vertices[0];
  const b2Vec2 v = polygon_.m_vertices[3] - polygon_.m_vertices[0];
  area = std::fabs(b2Cross(u, v));
  centroid = polygon_.m_centroid;
  // A 2 by 1 box gives 2 * (4 + 1) / 12, about 0.83.
  inertia = area * (u.LengthSquared() + v.LengthSquared()) / 12.0f;
}

b2AABB ConvexShape::Bounds(const b2Transform& xf) const {
  b2AABB box;
  if (const b2Shape* s = shape()) {
    s->ComputeAABB(&box, xf, 0);
  } else {
    // With no shape the box shrinks to the point xf.p.
    box.lowerBound = box.upperBound = xf.p;
  }
  return box;
}
