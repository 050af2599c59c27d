#pragma once
// A rectangle of `size` centred on the collider's offset.
#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};

 protected:
  void AppendShapes(const ShapeFrame& frame, ShapeList& out) const override;
  bool ShapeSettingsChanged() const override { return size != builtSize_; }
  void RememberShapeSettings() override { builtSize_ = size; }

 private:
  Vec2 builtSize_;
};

}  // namespace engine
