#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/core/Vector2.h"

// A convex shape in one frame (a body's frame, or the world): a quadrilateral or a circle.
// It is the Box2D shape given to fixtures, mass computation and ray casts, and the vertex cloud of the
// swept overlap tests. Invariant: kind() is None, or the shape has positive area.
class ConvexShape {
 public:
  enum class Kind { None, Polygon, Circle };

  // Sides or radii shorter than this (world units) make a shape degenerate; so does a smaller area than
  // kMinimumExtent squared (Box2D rejects shapes of almost no area).
  static constexpr float kMinimumExtent = 1e-3f;

  // Corners in order around the shape, either direction. False (and None) when degenerate.
  bool SetQuad(const Vector2 (&corners)[4]);
  // False (and None) when the radius is below kMinimumExtent.
  bool SetCircle(Vector2 center, float radius);
  void Clear() { kind_ = Kind::None; }

  Kind kind() const { return kind_; }
  // Null for None.
  const b2Shape* shape() const;
  // Polygon corners or the circle's centre, and the radius around them (0 for polygons: the exact
  // outline, without Box2D's collision skin).
  int vertexCount() const;
  const b2Vec2* vertices() const;
  float outlineRadius() const;

  bool NearlyEquals(const ConvexShape& other, float tolerance) const;
  // Area, centroid and rotational inertia about the centroid at density 1 (needs a shape).
  void MassProperties(float& area, b2Vec2& centroid, float& inertia) const;
  // Bounds of the shape placed by xf.
  b2AABB Bounds(const b2Transform& xf) const;

 private:
  Kind kind_ = Kind::None;
  b2PolygonShape polygon_;
  b2CircleShape circle_;
};
