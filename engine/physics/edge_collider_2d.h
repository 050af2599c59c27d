#pragma once
// An open line through `points` (local, before the offset): segments without an inside, for
// floors and walls. Two edge colliders never touch each other.
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

 protected:
  void AppendShapes(const ShapeFrame& frame, ShapeList& out) const override;
  bool ShapeSettingsChanged() const override { return points != builtPoints_; }
  void RememberShapeSettings() override { builtPoints_ = points; }

 private:
  std::vector<Vec2> builtPoints_;
};

}  // namespace engine
