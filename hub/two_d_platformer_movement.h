#pragma once
// TwoD_PlatformerMovement: a side-view platformer body. Every physics step it runs left and right
// towards the held direction of the boat's arrows (core/boat_control.h; both held cancel out),
// jumps while Space or W is held, with a grace time after leaving the ground (coyote time), caps
// both speeds and then applies its own gravity; standing on ground it holds a small downward
// speed so that it stays pressed to it. The body's rotation is frozen when it is created.
//
// Order of one step (step time dt = the physics step, 0.02 s):
//   1. running: vx moves towards direction × speed by at most |target − vx| × rate × dt, where
//      rate is accelerationSpeed while a direction is held and decelerationSpeed otherwise;
//   2. jumping: on ground hasJumped := false and coyoteTimer := coyoteTime, else coyoteTimer −= dt;
//      then, with the jump held, coyoteTimer > 0 and no jump made: vy := jumpForce;
//   3. caps: vx to ±maxXVelocity, vy to ±maxYVelocity;
//   4. gravity: on ground and falling or resting, vy := groundingForce; else vy −= Gravity × dt
//      (after the caps, so vy may pass −maxYVelocity until the next step's cap).
// Ground is any collider on `groundLayer` that overlaps the box of `groundCheckSize` centred at
// the entity's position plus `groundCheckPosition`, unrotated.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody_2d.h"

namespace deckhand {

class TwoD_PlatformerMovement : public engine::Component {
 public:
  float speed = 10;          // target running speed, units per second
  float maxXVelocity = 20;   // cap of |vx|
  float maxYVelocity = 20;   // cap of |vy|
  float currentSpeed = 10;   // copy of `speed` when created; nothing reads it
  float accelerationSpeed = 7;
  float decelerationSpeed = 7;
  float jumpForce = 15;      // vy given by a jump, units per second
  float jumpCooldown = 0.07f;           // nothing reads it
  float coyoteTime = 0.2f;              // seconds after leaving the ground a jump is still allowed
  float shortHopPressThrehold = 0.2f;   // nothing reads it
  float coyoteTimer = 0;
  bool hasJumped = false;
  float groundingForce = -1.5f;  // vy held while standing on ground
  float Gravity = 50;            // units per second squared
  engine::Vec2 groundCheckPosition;
  engine::Vec2 groundCheckSize;
  engine::LayerMask groundLayer;
  engine::Handle<engine::Rigidbody2D> entityRigidbody;

  void Awake() override;
  void FixedUpdate() override;

  bool isGrounded() const;
  // -1 left, 1 right, 0 for none or both.
  float getMoveInputDirection() const;
  void velocityJump();
  void setVelocity(float x, float y);
  void setVelocity(engine::Vec2 v) { setVelocity(v.x, v.y); }
  void setX_Velocity(float x);
  void setY_Velocity(float y);
  void setupRigidbody();
  void setupMovement();

 protected:
  // The jump key: Space or W held. An owner that gives these keys another use where it stands
  // narrows it.
  virtual bool JumpHeld() const;

 private:
  engine::Vec2 Velocity() const;
};

// Moves `current` towards `target` by `maxDelta` without passing it; a negative `maxDelta` moves
// it away (from a value equal to the target, downwards).
float MoveTowards(float current, float target, float maxDelta);

}  // namespace deckhand
