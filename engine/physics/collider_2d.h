#pragma once
// Collider2D: the shape of an object for the physics world. A collider belongs to the nearest
// enabled Rigidbody2D up the hierarchy (its own object first); without one it is static. It
// follows its transform, lossy scale included. A trigger collider reports enter, stay and exit
// (OnTriggerEnter2D...) to the components of both objects instead of colliding.
//
// Queries about the shape (bounds, ClosestPoint, OverlapPoint) read the live transform, so they
// are current even between physics steps.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/bounds.h"
#include "engine/physics/shape_list.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  bool isTrigger = false;
  Vec2 offset;  // in the transform's local frame, scaled with it

  // World-space box around the shape; empty (zero size at the transform) for a degenerate shape.
  Bounds bounds() const;
  // The point of the shape nearest to `position`, or `position` itself when it lies inside.
  Vec2 ClosestPoint(Vec2 position) const;
  bool OverlapPoint(Vec2 point) const;
  // The body this collider moves with; null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // Touching (or overlapping, for triggers) at the end of the last physics step.
  bool IsTouching(const Collider2D& other) const;

  // The shapes in world space from the live transform.
  void WorldShapes(ShapeList& out) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Appends the shapes of this collider (offset included) mapped through `frame`.
  virtual void AppendShapes(const ShapeFrame& frame, ShapeList& out) const = 0;
  // Whether the subclass's shape settings differ from those last built, and the note of them.
  virtual bool ShapeSettingsChanged() const = 0;
  virtual void RememberShapeSettings() = 0;

 private:
  friend class PhysicsWorld;
  bool ShapeChanged() const { return offset != builtOffset_ || isTrigger != builtTrigger_ || ShapeSettingsChanged(); }
  void RememberShape() {
    builtOffset_ = offset;
    builtTrigger_ = isTrigger;
    RememberShapeSettings();
  }

  int slot_ = -1;
  Vec2 builtOffset_;
  bool builtTrigger_ = false;
};

}  // namespace engine
