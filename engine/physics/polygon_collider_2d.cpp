/*
 * Turns a polygon collider's points into Box2D shapes, shifting each by the offset before the
 * frame maps it.
 */
#include "engine/physics/polygon_collider_2d.h"

#include "engine/core/registry.h"

namespace engine {

DECKHAND_REGISTER_COMPONENT(PolygonCollider2D, Collider2D, Setting("points", &PolygonCollider2D::points));

void PolygonCollider2D::AppendShapes(const ShapeFrame& frame, ShapeList& out) const {
  // Fewer than three points enclose no area.
  if (points.size() < 3) return;
  std::vector<b2Vec2> mapped;
  mapped.reserve(points.size());
  for (Vec2 p : points) mapped.push_back(frame.Point(offset + p));
  out.AddPolygon(mapped);
}

}  // namespace engine
