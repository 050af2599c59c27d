/*
 * Answers questions about a collider's shape by rebuilding it in world space on each call, and
 * joins or leaves the physics world as the component is enabled or disabled. The bounds, closest
 * point and overlap queries share one scratch list, so each must finish with it before another
 * query refills it.
 */
#include "engine/physics/collider_2d.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

DECKHAND_REGISTER_COMPONENT(Collider2D, Component, Setting("isTrigger", &Collider2D::isTrigger),
                            Setting("offset", &Collider2D::offset));

namespace {
// Queries run one at a time on the main thread; the scratch keeps them from allocating.
ShapeList& Scratch() {
  static ShapeList list;
  return list;
}
}  // namespace

void Collider2D::WorldShapes(ShapeList& out) const {
  out.Clear();
  AppendShapes(ShapeFrame::For(transform(), nullptr), out);
}

Bounds Collider2D::bounds() const {
  ShapeList& shapes = Scratch();
  WorldShapes(shapes);
  Vec3 p = transform().position();
  b2Vec2 lo, hi;
  if (!shapes.Extent(lo, hi)) return Bounds(p, {});
  return Bounds::FromMinMax({lo.x, lo.y}, {hi.x, hi.y}, p.z);
}

Vec2 Collider2D::ClosestPoint(Vec2 position) const {
  ShapeList& shapes = Scratch();
  WorldShapes(shapes);
  b2Vec2 out;
  // With no shape to measure against, the answer is the transform's position, without the offset,
  // and not the point asked about.
  if (!shapes.ClosestPoint(b2Vec2(position.x, position.y), out)) return transform().position().xy();
  return {out.x, out.y};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  ShapeList& shapes = Scratch();
  WorldShapes(shapes);
  return shapes.OverlapPoint(b2Vec2(point.x, point.y));
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>();
    // A Rigidbody2D whose body_ is unset is passed over and the climb goes on, so a collider may
    // belong to a body further up.
    if (rb && rb->body_) return rb;
  }
  return nullptr;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  return PhysicsWorld::Instance().IsTouching(*this, other);
}

void Collider2D::OnEnable() { PhysicsWorld::Instance().AddCollider(*this); }

void Collider2D::OnDisable() { PhysicsWorld::Instance().RemoveCollider(*this); }

}  // namespace engine
