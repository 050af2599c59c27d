/*
 * Turns a line of points into world-space edges, one per neighbouring pair; with fewer than two
 * points it adds nothing.
 */
#include "engine/physics/edge_collider_2d.h"

#include "engine/core/registry.h"

namespace engine {

DECKHAND_REGISTER_COMPONENT(EdgeCollider2D, Collider2D, Setting("points", &EdgeCollider2D::points));

void EdgeCollider2D::AppendShapes(const ShapeFrame& frame, ShapeList& out) const {
  for (size_t i = 1; i < points.size(); ++i) out.AddEdge(frame.Point(offset + points[i - 1]), frame.Point(offset + points[i]));
}

}  // namespace engine
