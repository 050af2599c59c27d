#pragma once
// An axis-aligned box in world space, as colliders report their extent. 2D shapes have no depth:
// the centre's z is the collider's and the size's z is 0.
#include <cmath>

#include "engine/core/math.h"

namespace engine {

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size

  constexpr Bounds() = default;
  constexpr Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}

  constexpr Vec3 size() const { return extents * 2.0f; }
  constexpr Vec3 min() const { return center - extents; }
  constexpr Vec3 max() const { return center + extents; }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
  bool Intersects(const Bounds& o) const {
    return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
           std::fabs(center.y - o.center.y) <= extents.y + o.extents.y;
  }
  static Bounds FromMinMax(Vec2 lo, Vec2 hi, float z = 0) {
    return Bounds({(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, z}, {hi.x - lo.x, hi.y - lo.y, 0});
  }
};

}  // namespace engine
