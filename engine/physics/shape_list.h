#pragma once
// Collider geometry as Box2D shapes in one space: a body's (to make fixtures) or the world's (for
// bounds and nearest points). Colliders append to a list that is reused, so a rebuild does not
// allocate once the list has grown. Shapes too small for Box2D are refused, never faked.
#include <vector>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/math.h"

namespace engine {

class Transform;

// Maps a collider's local points (its transform's frame, before scale) into the target space.
struct ShapeFrame {
  b2Transform colliderToSpace;
  b2Vec2 scale{1, 1};

  b2Vec2 Point(Vec2 local) const { return b2Mul(colliderToSpace, b2Vec2(local.x * scale.x, local.y * scale.y)); }
  // Circles stay round: the larger axis of the scale sizes the radius.
  float RadiusScale() const;

  // `space` null: world space. A collider on the space's own transform gets an exact identity.
  static ShapeFrame For(const Transform& collider, const Transform* space);
};

class ShapeList {
 public:
  void Clear();
  bool empty() const { return circles_.empty() && polygons_.empty() && edges_.empty(); }
  int count() const { return static_cast<int>(circles_.size() + polygons_.size() + edges_.size()); }

  // Each returns false (and adds nothing) for a shape Box2D cannot hold.
  bool AddCircle(b2Vec2 center, float radius);
  // Any simple polygon in either winding; concave or large ones are split into convex pieces.
  // A ring that crosses itself is refused.
  bool AddPolygon(const std::vector<b2Vec2>& points);
  bool AddEdge(b2Vec2 a, b2Vec2 b);

  template <typename F>
  void ForEach(F&& f) const {
    for (const auto& s : circles_) f(static_cast<const b2Shape&>(s));
    for (const auto& s : polygons_) f(static_cast<const b2Shape&>(s));
    for (const auto& s : edges_) f(static_cast<const b2Shape&>(s));
  }

  // Geometry in the list's own space. Edges have no inside.
  bool OverlapPoint(b2Vec2 p) const;
  // The point of the shapes nearest to p (p itself when inside); false when the list is empty.
  bool ClosestPoint(b2Vec2 p, b2Vec2& out) const;
  bool Extent(b2Vec2& lo, b2Vec2& hi) const;

 private:
  std::vector<b2CircleShape> circles_;
  std::vector<b2PolygonShape> polygons_;
  std::vector<b2EdgeShape> edges_;
  std::vector<b2Vec2> ring_;  // scratch for polygon splitting
  std::vector<int> pieces_;
};

}  // namespace engine
