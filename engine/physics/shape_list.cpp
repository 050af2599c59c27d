/*
 * Turns collider geometry into Box2D shapes held in one coordinate space and answers point,
 * nearest-point and bounds queries on them. ShapeFrame supplies the pose and scale that carry a
 * collider's points into that space, and the add methods check their input before storing a shape.
 * The queries read the stored shapes as they are, so whatever goes into one list must already
 * share a space.
 */
#include "engine/physics/shape_list.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/convex_split.h"

namespace engine {
namespace {

// Position and z rotation only. Scale is left out because b2Transform cannot hold it; ShapeFrame
// carries it separately.
b2Transform WorldPose(const Transform& t) {
  Vec3 p = t.position();
  return b2Transform(b2Vec2(p.x, p.y), b2Rot(t.rotationZ() * kDegToRad));
}

// Projects p on the line and clamps to the ends: p (3,4) on (0,0)-(2,0) gives t = 6/4, clamped to
// 1, so (2,0). A segment of no length returns a, which avoids dividing by zero.
b2Vec2 ClosestOnSegment(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
  b2Vec2 ab = b - a;
  float len2 = b2Dot(ab, ab);
  if (len2 <= 0) return a;
  float t = std::clamp(b2Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + t * ab;
}

}  // namespace

// Absolute values keep the radius positive under a mirroring scale: (-2, 1) gives 2.
float ShapeFrame::RadiusScale() const { return std::max(std::abs(scale.x), std::abs(scale.y)); }

ShapeFrame ShapeFrame::For(const Transform& collider, const Transform* space) {
  ShapeFrame f;
  Vec3 s = collider.lossyScale();
  f.scale = b2Vec2(s.x, s.y);
  if (space == &collider) {
    f.colliderToSpace.SetIdentity();
  } else if (!space) {
    f.colliderToSpace = WorldPose(collider);
  } else {
    // b2MulT applies the inverse of the space's pose, so collider points go through the world into
    // the space's frame. The space's own scale is not undone.
    f.colliderToSpace = b2MulT(WorldPose(*space), WorldPose(collider));
  }
  return f;
}

void ShapeList::Clear() {
  circles_.clear();
  polygons_.clear();
  edges_.clear();
}

bool ShapeList::AddCircle(b2Vec2 center, float radius) {
  // Written as a negated >= so that a NaN radius is refused too.
  if (!(radius >= b2_linearSlop * 0.5f) || !center.IsValid()) return false;
  b2CircleShape& c = circles_.emplace_back();
  c.m_p = center;
  c.m_radius = radius;
  return true;
}

bool ShapeList::AddPolygon(const std::vector<b2Vec2>& points) {
  for (const b2Vec2& p : points) {
    if (!p.IsValid()) return false;
  }
  // The split works on a copy, and polygons_ is touched only once it succeeds, so a refused
  // polygon adds nothing.
  ring_.assign(points.begin(), points.end());
  if (!SplitIntoConvex(ring_, pieces_)) return false;
  b2Vec2 piece[b2_maxPolygonVertices];
  // pieces_ is a flat run of a count followed by that many indexes into ring_: 3,0,1,2,3,0,2,3 is
  // two triangles. The inner loop moves i on to the next count.
  for (size_t i = 0; i < pieces_.size();) {
    int n = pieces_[i++];
    for (int k = 0; k < n; ++k) piece[k] = ring_[static_cast<size_t>(pieces_[i++])];
    polygons_.emplace_back().Set(piece, n);
  }
  return true;
}

bool ShapeList::AddEdge(b2Vec2 a, b2Vec2 b) {
  if (!a.IsValid() || !b.IsValid() || b2Distance(a, b) < b2_linearSlop) return false;
  edges_.emplace_back().SetTwoSided(a, b);
  return true;
}

bool ShapeList::OverlapPoint(b2Vec2 p) const {
  for (const auto& c : circles_) {
    if (b2DistanceSquared(p, c.m_p) <= c.m_radius * c.m_radius) return true;
  }
  b2Transform identity;
  identity.SetIdentity();
  for (const auto& poly : polygons_) {
    if (poly.TestPoint(identity, p)) return true;
  }
  return false;
}

bool ShapeList::ClosestPoint(b2Vec2 p, b2Vec2& out) const {
  if (empty()) return false;
  if (OverlapPoint(p)) {
    out = p;
    return true;
  }
  // From here p is outside every circle and polygon, so only outlines matter, and no circle centre
  // can equal p, which Normalize needs.
  float best = FLT_MAX;
  auto consider = [&](b2Vec2 q) {
    float d = b2DistanceSquared(p, q);
    if (d < best) {
      best = d;
      out = q;
    }
  };
  for (const auto& c : circles_) {
    b2Vec2 d = p - c.m_p;
    d.Normalize();
    consider(c.m_p + c.m_radius * d);
  }
  for (const auto& poly : polygons_) {
    for (int i = 0; i < poly.m_count; ++i) {
      consider(ClosestOnSegment(p, poly.m_vertices[i], poly.m_vertices[(i + 1) % poly.m_count]));
    }
  }
  for (const auto& e : edges_) consider(ClosestOnSegment(p, e.m_vertex1, e.m_vertex2));
  return true;
}

bool ShapeList::Extent(b2Vec2& lo, b2Vec2& hi) const {
  if (empty()) return false;
  // Starts inside out so that the first grow sets both corners.
  lo = b2Vec2(FLT_MAX, FLT_MAX);
  hi = b2Vec2(-FLT_MAX, -FLT_MAX);
  auto grow = [&](b2Vec2 a, b2Vec2 b) {
    lo = b2Min(lo, a);
    hi = b2Max(hi, b);
  };
  for (const auto& c : circles_) {
    b2Vec2 r(c.m_radius, c.m_radius);
    grow(c.m_p - r, c.m_p + r);
  }
  // The polygons' own vertices, not Box2D's skin-padded boxes.
  for (const auto& poly : polygons_) {
    for (int i = 0; i < poly.m_count; ++i) grow(poly.m_vertices[i], poly.m_vertices[i]);
  }
  for (const auto& e : edges_) {
    grow(e.m_vertex1, e.m_vertex1);
    grow(e.m_vertex2, e.m_vertex2);
  }
  return true;
}

}  // namespace engine
