/*
 * Limits a view's centre so that the view rectangle stays within a collider's bounds, working out
 * each axis on its own.
 */
#include "engine/camera/camera_confiner_2d.h"

#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"

namespace engine {

DECKHAND_REGISTER_COMPONENT(CameraConfiner2D, Component, Setting("boundingShape2D", &CameraConfiner2D::boundingShape2D));

namespace {

float ConfineAxis(float centre, float halfView, float lo, float hi) {
  // Here the clamp limits would meet or cross. With bounds 0 to 10, a half view of 6 gives 5,
  // while a half view of 3 moves a centre of 9 to 7.
  if (hi - lo <= 2 * halfView) return (lo + hi) * 0.5f;
  return Clamp(centre, lo + halfView, hi - halfView);
}

}  // namespace

Vec2 CameraConfiner2D::Confine(Vec2 centre, float orthographicSize, float aspect) const {
  const Collider2D* shape = boundingShape2D.Get();
  if (!shape) return centre;
  Bounds b = shape->bounds();
  if (b.extents.x <= 0 && b.extents.y <= 0) return centre;  // a shape with no area confines nothing
  Vec3 lo = b.min(), hi = b.max();
  float halfHeight = orthographicSize > 0 ? orthographicSize : 0;
  float halfWidth = halfHeight * (aspect > 0 ? aspect : 1);
  return {ConfineAxis(centre.x, halfWidth, lo.x, hi.x), ConfineAxis(centre.y, halfHeight, lo.y, hi.y)};
}

}  // namespace engine
