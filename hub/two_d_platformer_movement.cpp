/*
 * Drives a side-view body by rewriting its Rigidbody2D velocity in every physics step. Awake finds
 * the body; without one FixedUpdate does nothing. The stages of a step hand their result on
 * through the body itself: each writes a velocity and the next reads it back, so their order is
 * part of the behaviour. The jump timer and the jump flag carry over from step to step.
 */
#include "hub/two_d_platformer_movement.h"

#include <cmath>

#include "core/boat_control.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"

namespace deckhand {

// Gravity relies on the negative case: from 15 towards 20 with maxDelta -1 the result is 14. A
// positive step stops at the target: from 9.5 towards 10 with maxDelta 1 the result is 10, not
// 10.5.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  float sign = target - current >= 0 ? 1.0f : -1.0f;
  return current + sign * maxDelta;
}

void TwoD_PlatformerMovement::Awake() {
  entityRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
  if (!entityRigidbody) engine::Log::Error(gameObject().name + ": TwoD_PlatformerMovement has no Rigidbody2D to move");
  currentSpeed = speed;
  setupRigidbody();
  setupMovement();
}

void TwoD_PlatformerMovement::setupRigidbody() {
  if (engine::Rigidbody2D* body = entityRigidbody.Get()) body->freezeRotation = true;
}

void TwoD_PlatformerMovement::setupMovement() { hasJumped = false; }

engine::Vec2 TwoD_PlatformerMovement::Velocity() const {
  engine::Rigidbody2D* body = entityRigidbody.Get();
  return body ? body->velocity() : engine::Vec2{};
}

void TwoD_PlatformerMovement::setVelocity(float x, float y) {
  if (engine::Rigidbody2D* body = entityRigidbody.Get()) body->SetVelocity({x, y});
}

// Each axis setter reads the other axis back and writes both, so a jump keeps the running speed
// and running keeps the fall.
void TwoD_PlatformerMovement::setX_Velocity(float x) { setVelocity(x, Velocity().y); }
void TwoD_PlatformerMovement::setY_Velocity(float y) { setVelocity(Velocity().x, y); }
void TwoD_PlatformerMovement::velocityJump() { setY_Velocity(jumpForce); }

bool TwoD_PlatformerMovement::isGrounded() const {
  engine::Vec3 p = transform().position();
  engine::Vec2 centre{p.x + groundCheckPosition.x, p.y + groundCheckPosition.y};
  return engine::Physics2D::OverlapBox(centre, groundCheckSize, 0, groundLayer) != nullptr;
}

float TwoD_PlatformerMovement::getMoveInputDirection() const {
  // The enum's numeric value becomes the sign of the running speed, so it has to stay -1, 0 or 1.
  return static_cast<float>(static_cast<int>(BoatControl::Instance().BothCancel()));
}

bool TwoD_PlatformerMovement::JumpHeld() const {
  return engine::Input::GetKey("SPACE") || engine::Input::GetKey("W");
}

void TwoD_PlatformerMovement::FixedUpdate() {
  if (!entityRigidbody) return;
  const float dt = engine::Time::fixedDeltaTime;
  // Running.
  float target = getMoveInputDirection() * speed;
  float rate = std::fabs(target) > 0.01f ? accelerationSpeed : decelerationSpeed;
  float vx = Velocity().x;
  // The step is a share of the remaining gap, so the speed eases in: with speed 10, rate 7 and dt
  // 0.02 the share is 0.14, and vx goes 0, 1.4, about 2.6. Once rate × dt reaches 1, vx lands on
  // the target in one step.
  setX_Velocity(MoveTowards(vx, target, std::fabs(target - vx) * rate * dt));
  // Jumping.
  bool grounded = isGrounded();
  if (grounded) {
    hasJumped = false;
    // Refilled on every grounded step, so the countdown starts from the full time on leaving: 0.2
    // s lasts about nine airborne steps of 0.02 s.
    coyoteTimer = coyoteTime;
  } else {
    coyoteTimer -= dt;
  }
  // The key is polled as held, not as newly pressed, so keeping it down jumps again on landing.
  if (JumpHeld() && coyoteTimer > 0 && !hasJumped) {
    velocityJump();
    hasJumped = true;
    coyoteTimer = 0;
  }
  // Caps.
  engine::Vec2 v = Velocity();
  setVelocity(engine::Clamp(v.x, -maxXVelocity, maxXVelocity), engine::Clamp(v.y, -maxYVelocity, maxYVelocity));
  // Gravity, after the caps.
  v = Velocity();
  // The ground test was made before the jump, so a body that has just jumped still counts as
  // grounded here. The check on vy lets it rise: 15 is above 0, so gravity makes it 14 instead of
  // groundingForce replacing it.
  if (grounded && v.y <= 0)
    setY_Velocity(groundingForce);
  else
    setY_Velocity(MoveTowards(v.y, maxYVelocity, -Gravity * dt));
}

}  // namespace deckhand

using deckhand::TwoD_PlatformerMovement;
// The lower bounds protect the step's arithmetic: a negative rate would drive vx away from its
// target, a negative Gravity would pull upwards, and a negative cap would put Clamp's lower limit
// above its upper one.
DECKHAND_REGISTER_COMPONENT(
    deckhand::TwoD_PlatformerMovement, engine::Component,
    engine::Setting("speed", &TwoD_PlatformerMovement::speed).Note("target running speed, units per second"),
    engine::Setting("maxXVelocity", &TwoD_PlatformerMovement::maxXVelocity)
        .Note("cap of the horizontal speed, units per second, at least 0")
        .Check(engine::AtLeast(0)),
    engine::Setting("maxYVelocity", &TwoD_PlatformerMovement::maxYVelocity)
        .Note("cap of the vertical speed, units per second, at least 0")
        .Check(engine::AtLeast(0)),
    engine::Setting("currentSpeed", &TwoD_PlatformerMovement::currentSpeed)
        .Note("copy of speed when created")
        .ReadOnly(),
    engine::Setting("accelerationSpeed", &TwoD_PlatformerMovement::accelerationSpeed)
        .Note("share of the gap closed per second while a direction is held, at least 0")
        .Check(engine::AtLeast(0)),
    engine::Setting("decelerationSpeed", &TwoD_PlatformerMovement::decelerationSpeed)
        .Note("share of the gap closed per second while no direction is held, at least 0")
        .Check(engine::AtLeast(0)),
    engine::Setting("jumpForce", &TwoD_PlatformerMovement::jumpForce).Note("vertical speed of a jump, units per second"),
    engine::Setting("jumpCooldown", &TwoD_PlatformerMovement::jumpCooldown).Note("seconds; nothing reads it"),
    engine::Setting("coyoteTime", &TwoD_PlatformerMovement::coyoteTime)
        .Note("seconds after leaving the ground a jump is still allowed, at least 0")
        .Check(engine::AtLeast(0)),
    engine::Setting("shortHopPressThrehold", &TwoD_PlatformerMovement::shortHopPressThrehold)
        .Note("seconds; nothing reads it"),
    engine::Setting("coyoteTimer", &TwoD_PlatformerMovement::coyoteTimer).Note("seconds left to jump").ReadOnly(),
    engine::Setting("hasJumped", &TwoD_PlatformerMovement::hasJumped)
        .Note("a jump was made since the entity last stood on ground")
        .ReadOnly(),
    engine::Setting("groundingForce", &TwoD_PlatformerMovement::groundingForce)
        .Note("vertical speed held on ground, units per second"),
    engine::Setting("Gravity", &TwoD_PlatformerMovement::Gravity)
        .Note("downward acceleration, units per second squared, at least 0")
        .Check(engine::AtLeast(0)),
    engine::Setting("groundCheckPosition", &TwoD_PlatformerMovement::groundCheckPosition)
        .Note("centre of the ground test box, relative to the entity"),
    engine::Setting("groundCheckSize", &TwoD_PlatformerMovement::groundCheckSize).Note("size of the ground test box"),
    engine::Setting("groundLayer", &TwoD_PlatformerMovement::groundLayer).Note("the layers that count as ground"),
    engine::Setting("entityRigidbody", &TwoD_PlatformerMovement::entityRigidbody)
        .Note("the body on this object, found when created")
        .ReadOnly());
