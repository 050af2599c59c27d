/*
 * Drives the hook by setting its body's velocity each frame and turning its transform directly.
 * Update picks one of two paths by isRetracting: steered diving along the down axis, or a homing
 * flight to retractionPoint. Both go through SetVelocity, which also records the velocity that the
 * return path uses to find its facing.
 */
#include "fishing/hook_movement.h"

#include <algorithm>
#include <cmath>

#include "core/boat_control.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/physics/physics_2d.h"
#include "fishing/angle_math.h"

namespace deckhand {
namespace {

// The vector (0, -1) turned by the z rotation: 0 degrees gives (0, -1), straight down, and 90
// degrees gives (1, 0), to the right.
engine::Vec2 DownAxis(const engine::Transform& t) {
  float a = t.rotationZ() * engine::kDegToRad;
  return {std::sin(a), -std::cos(a)};
}

void Turn(engine::Transform& t, float degrees) {
  engine::Vec3 e = t.localEulerAngles();
  e.z += degrees;
  t.SetLocalEulerAngles(e);
}

}  // namespace

// Done at creation rather than on start, so that what the launcher writes right after firing
// (a dive that turns back in its first frame) is not undone.
void HookMovement::Awake() {
  isRetracting = false;
  rigidBody = GetComponent<engine::Rigidbody2D>();
  // Gravity would add to the velocity between frames and pull the hook off its heading.
  if (engine::Rigidbody2D* body = rigidBody.Get()) body->gravityScale = 0;
}

void HookMovement::Update() {
  if (isRetracting)
    MoveBack();
  else
    HandlePlayerMovement();
}

// A null target is accepted: MoveBack then holds the hook still until a point is set.
void HookMovement::RetractHook(engine::Transform* targetRetractionPoint) {
  retractionPoint = targetRetractionPoint;
  isRetracting = true;
}

// The stored value carries speed as well as direction, is zero while the hook waits, and is
// written even when there is no body.
void HookMovement::SetVelocity(engine::Vec2 velocity) {
  moveDirection = velocity;
  if (engine::Rigidbody2D* body = rigidBody.Get()) body->SetVelocity(velocity);
}

// Steering runs even when MoveForward has stopped the hook, which lets the player turn it away
// from an obstacle. A turn affects the velocity from the next frame on.
void HookMovement::HandlePlayerMovement() {
  MoveForward();
  Steer();
}

void HookMovement::MoveForward() {
  engine::Vec3 position = transform().position();
  engine::Vec2 down = DownAxis(transform());
  bool blocked = false;
  // Above this depth no ray is cast and obstacles do not hold the hook.
  if (position.y <= kDeepWater) {
    blocked = static_cast<bool>(engine::Physics2D::Raycast(position.xy(), down, kObstacleRay, obstacles));
  }
  if (blocked) {
    SetVelocity({});
    return;
  }
  SetVelocity(down * moveSpeed);
  // Corrects the position and leaves the velocity alone: at the default limit of -9, a hook at
  // -8.7 is put back to -9 and keeps its sideways motion.
  if (position.y > maxYPosition) {
    position.y = maxYPosition;
    transform().SetPosition(position);
  }
}

void HookMovement::Steer() {
  Heading heading = BoatControl::Instance().BothCancel();
  if (heading == Heading::None) return;
  float step = rotationSpeed * engine::Time::deltaTime();
  // A positive angle is counterclockwise, which swings a hook that points down towards the right.
  // At 200 degrees per second, a 0.02 second frame turns it 4 degrees.
  Turn(transform(), heading == Heading::Right ? step : -step);
}

void HookMovement::MoveBack() {
  engine::Transform* target = retractionPoint.Get();
  if (!target) {
    SetVelocity({});
    return;
  }
  engine::Vec3 to = target->position() - transform().position();
  float length = to.Length();
  // Guards the division when the hook is already on the point; the direction is then zero and the
  // hook stays.
  engine::Vec3 direction = length > 1e-6f ? to / length : engine::Vec3{};
  // Never farther than the firing point in one physics step: a fast return would otherwise jump
  // across the point, back and forth, and never be found within reach of it.
  float speed = std::min(retractionSpeed, length / engine::Time::fixedDeltaTime);
  // With 0.05 units left and a physics step of 0.02 seconds the limit is 2.5 units per second, so
  // a retractionSpeed of 5 is cut to that. This must come before the angle below, which reads the
  // moveDirection written here.
  SetVelocity(direction.xy() * speed);
  float targetAngle = UpAxisAngle(moveDirection);
  engine::Vec3 e = transform().localEulerAngles();
  // The return leads with the up axis where the dive led with the down axis, so the hook may have
  // to swing round by half a turn; the tripled rate gives 12 degrees in a 0.02 second frame at the
  // default 200.
  e.z = MoveTowardsAngle(e.z, targetAngle, rotationSpeed * 3 * engine::Time::deltaTime());
  transform().SetLocalEulerAngles(e);
}

}  // namespace deckhand

using deckhand::HookMovement;
DECKHAND_REGISTER_COMPONENT(deckhand::HookMovement, engine::Component,
                            engine::Setting("moveSpeed", &HookMovement::moveSpeed)
                                .Note("dive speed, units per second, at least 0; the rod's speed at firing")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("retractionSpeed", &HookMovement::retractionSpeed)
                                .Note("return speed, units per second, at least 0; the rod's at firing")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("rotationSpeed", &HookMovement::rotationSpeed)
                                .Note("steering rate, degrees per second, at least 0; the return turns at three times it")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("moveDirection", &HookMovement::moveDirection)
                                .Note("the last velocity given to the body")
                                .ReadOnly(),
                            engine::Setting("isRetracting", &HookMovement::isRetracting)
                                .Note("true while the hook flies back")
                                .ReadOnly(),
                            engine::Setting("retractionPoint", &HookMovement::retractionPoint)
                                .Note("where the hook flies back to, set by the launcher")
                                .ReadOnly(),
                            engine::Setting("maxYPosition", &HookMovement::maxYPosition)
                                .Note("highest y while diving, world units"),
                            engine::Setting("obstacles", &HookMovement::obstacles)
                                .Note("layers that stop the hook in deep water"));
