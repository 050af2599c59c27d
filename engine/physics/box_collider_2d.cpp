#include "engine/physics/box_collider_2d.h"

#include <vector>

#include "engine/core/registry.h"

namespace engine {

DECKHAND_REGISTER_COMPONENT(BoxCollider2D, Collider2D, Setting("size", &BoxCollider2D::size));

void BoxCollider2D::AppendShapes(const ShapeFrame& frame, ShapeList& out) const {
  Vec2 h = size * 0.5f;
  // Kept between calls: bounds are asked every frame (the camera's confiner) and must not allocate.
  static std::vector<b2Vec2> corners;
  corners.assign({frame.Point(offset + Vec2{-h.x, -h.y}), frame.Point(offset + Vec2{h.x, -h.y}),
                  frame.Point(offset + Vec2{h.x, h.y}), frame.Point(offset + Vec2{-h.x, h.y})});
  out.AddPolygon(corners);
}

}  // namespace engine
