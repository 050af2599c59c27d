#pragma once
// A simple polygon through `points` (local, before the offset), in either winding. Concave
// outlines and ones with more corners than Box2D takes are split into convex pieces.
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

 protected:
  void AppendShapes(const ShapeFrame& frame, ShapeList& out) const override;
  bool ShapeSettingsChanged() const override { return points != builtPoints_; }
  void RememberShapeSettings() override { builtPoints_ = points; }

 private:
  std::vector<Vec2> builtPoints_;
};

}  // namespace engine
