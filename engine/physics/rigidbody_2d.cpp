/*
 * Passes velocities, poses and forces between game code and the Box2D body that PhysicsWorld
 * creates on enable and destroys on disable. While there is no body, velocities are kept in the
 * component and poses come from the transform. Teleports write the transform and then the body at
 * once, while moves store a target and queue the body for the next step. Angles are degrees here
 * and radians in Box2D.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/b2_body.h>

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace engine {

DECKHAND_REGISTER_COMPONENT(Rigidbody2D, Component, Setting("bodyType", &Rigidbody2D::bodyType),
                            Setting("mass", &Rigidbody2D::mass), Setting("gravityScale", &Rigidbody2D::gravityScale),
                            Setting("drag", &Rigidbody2D::drag), Setting("angularDrag", &Rigidbody2D::angularDrag),
                            Setting("freezeRotation", &Rigidbody2D::freezeRotation));

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() / kDegToRad : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vec2 Rigidbody2D::position() const {
  if (!body_) return transform().position().xy();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() / kDegToRad : transform().rotationZ(); }

void Rigidbody2D::SetPosition(Vec2 p) {
  Transform& t = transform();
  // Must precede TeleportBody, which reads the pose back from the transform. The depth is kept, as
  // physics knows only x and y.
  t.SetPosition({p.x, p.y, t.position().z});
  PhysicsWorld::Instance().TeleportBody(*this);
}

void Rigidbody2D::SetRotation(float degrees) {
  Transform& t = transform();
  Vec3 e = t.localEulerAngles();
  // Turns a world angle into a local one: 90 degrees under a parent at 30 becomes 60.
  t.SetLocalEulerAngles({e.x, e.y, degrees - (t.parent() ? t.parent()->rotationZ() : 0.0f)});
  PhysicsWorld::Instance().TeleportBody(*this);
}

void Rigidbody2D::MovePosition(Vec2 p) {
  // Without a body, or with a static one, there is no motion to make, so it jumps.
  if (!body_ || bodyType == RigidbodyType2D::Static) {
    SetPosition(p);
    return;
  }
  hasMoveTarget_ = true;
  moveTarget_ = p;
  PhysicsWorld::Instance().QueueMove(*this);
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!body_ || bodyType == RigidbodyType2D::Static) {
    SetRotation(degrees);
    return;
  }
  hasRotationTarget_ = true;
  rotationTarget_ = degrees;
  PhysicsWorld::Instance().QueueMove(*this);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  // Tests the component's setting, not the Box2D type: a kinematic body with only triggers runs as
  // dynamic in Box2D and would react to the force.
  if (!body_ || bodyType != RigidbodyType2D::Dynamic) return;  // only dynamic bodies feel forces
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
  else body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || bodyType != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
  else body_->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Instance().AddBody(*this); }

void Rigidbody2D::OnDisable() { PhysicsWorld::Instance().RemoveBody(*this); }

}  // namespace engine
