/*
 * Supplies a circle collider's shape as one circle, its centre mapped through the frame and its
 * radius scaled separately.
 */
#include "engine/physics/circle_collider_2d.h"

#include "engine/core/registry.h"

namespace engine {

DECKHAND_REGISTER_COMPONENT(CircleCollider2D, Collider2D, Setting("radius", &CircleCollider2D::radius));

void CircleCollider2D::AppendShapes(const ShapeFrame& frame, ShapeList& out) const {
  out.AddCircle(frame.Point(offset), radius * frame.RadiusScale());
}

}  // namespace engine
