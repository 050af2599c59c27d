#pragma once
// A circle of `radius` around the collider's offset; the larger axis of the lossy scale sizes it.
#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

 protected:
  void AppendShapes(const ShapeFrame& frame, ShapeList& out) const override;
  bool ShapeSettingsChanged() const override { return radius != builtRadius_; }
  void RememberShapeSettings() override { builtRadius_ = radius; }

 private:
  float builtRadius_ = 0;
};

}  // namespace engine
