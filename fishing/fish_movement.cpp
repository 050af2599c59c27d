/*
 * Steers a fish by summing a wandering heading, a pull away from the hook and a bounce off
 * obstacles. Update renews the heading on a timer, takes the displacement from ComputeStep, moves
 * the fish, then turns its body towards that step at a limited rate. Only the heading and the
 * noticed hook carry over between frames; the pull and the bounce are worked out afresh.
 */
#include "fishing/fish_movement.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "fishing/angle_math.h"

namespace deckhand {
namespace {

// Mirrors v about a surface and needs a normal of unit length: (1, 0) against the normal (-1, 0)
// has dot product -1 and comes back as (-1, 0).
engine::Vec2 Reflect(engine::Vec2 v, engine::Vec2 normal) { return v - normal * (2 * engine::Vec2::Dot(v, normal)); }

}  // namespace

void FishMovement::Start() {
  PickRandomDirection();
  SpriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
}

void FishMovement::PickRandomDirection() {
  // Going through an angle gives a heading of length 1, which ComputeStep needs to weigh it
  // equally with the other two pulls.
  float angle = engine::Random::Range(0.0f, 360.0f) * engine::kDegToRad;
  moveDirection = {std::cos(angle), std::sin(angle)};
}

// Returns the displacement for this frame without moving the fish; its one lasting effect is on
// hookObject.
engine::Vec2 FishMovement::ComputeStep(float deltaTime) {
  engine::Vec2 here = transform().position().xy();
  engine::GameObject* hook = hookObject.Get();
  // A hook marked destroyed counts as none, so the stale handle is dropped and a new search starts
  // in the same call.
  if (hook && hook->isDestroyed()) hook = nullptr;
  if (!hook) {
    hookObject.Reset();
    // The overlap query runs only while no hook is remembered; after that the distance check below
    // is enough.
    if (engine::Collider2D* seen = engine::Physics2D::OverlapCircle(here, hookAvoidanceDistance, hookLayer)) {
      hookObject = &seen->gameObject();
      hook = hookObject.Get();
    }
  }
  engine::Vec2 flee;
  if (hook) {
    engine::Vec2 away = here - hook->transform().position().xy();
    // A remembered hook is not forgotten when it moves out of range; the pull just stops until it
    // comes near again.
    if (away.Length() < hookAvoidanceDistance) flee = away.Normalized();
  }
  engine::Vec2 bounce;
  // The ray follows the wandering heading, not the direction finally swum, which may also hold the
  // pull away from the hook.
  if (auto hit = engine::Physics2D::Raycast(here, moveDirection, obstacleAvoidanceDistance, obstacleLayer)) {
    bounce = Reflect(moveDirection, hit.normal).Normalized();
  }
  // Normalizing the sum keeps the speed the same however many pulls act: (1, 0) plus (0, 1)
  // becomes about (0.71, 0.71), and at moveSpeed 2 over 0.02 s the step is 0.04 units long.
  return (moveDirection + flee + bounce).Normalized() * (moveSpeed * deltaTime);
}

void FishMovement::Update() {
  float dt = engine::Time::deltaTime();
  directionIntervalTimer += dt;
  // An interval of 0 gives a new heading every frame.
  if (directionIntervalTimer >= directionIntervalTime) {
    PickRandomDirection();
    directionIntervalTimer = 0;
  }
  engine::Vec2 step = ComputeStep(dt);
  engine::Vec3 position = transform().position();
  transform().SetPosition({position.x + step.x, position.y + step.y, position.z});
  // A zero step has no direction to turn to, so the fish keeps its rotation and flip.
  if (step.x == 0 && step.y == 0) return;
  engine::Vec3 e = transform().localEulerAngles();
  // The up axis is what leads: a step along +x asks for -90 degrees. The body may lag behind the
  // path, because the position has already moved by the full step.
  e.z = MoveTowardsAngle(e.z, UpAxisAngle(step), rotationSpeed * dt);
  transform().SetLocalEulerAngles(e);
  // With the up axis leading, angles strictly between 0 and 180 face left: 90 points along -x and
  // flips the picture, while -90 reads as 270, points along +x and does not.
  float heading = Angle360(e.z);
  if (engine::SpriteRenderer* sprite = SpriteRenderer.Get()) sprite->flipY = heading > 0 && heading < 180;
}

}  // namespace deckhand

using deckhand::FishMovement;
DECKHAND_REGISTER_COMPONENT(deckhand::FishMovement, engine::Component,
                            engine::Setting("moveSpeed", &FishMovement::moveSpeed)
                                .Note("swimming speed, units per second, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("rotationSpeed", &FishMovement::rotationSpeed)
                                .Note("turning rate, degrees per second, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("directionIntervalTime", &FishMovement::directionIntervalTime)
                                .Note("seconds between two random headings, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("hookAvoidanceDistance", &FishMovement::hookAvoidanceDistance)
                                .Note("units within which the hook is fled from, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("hookLayer", &FishMovement::hookLayer).Note("layers the hook is looked for on"),
                            engine::Setting("hookObject", &FishMovement::hookObject)
                                .Note("the hook once noticed")
                                .ReadOnly(),
                            engine::Setting("obstacleAvoidanceDistance", &FishMovement::obstacleAvoidanceDistance)
                                .Note("length of the obstacle ray, units, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("obstacleLayer", &FishMovement::obstacleLayer).Note("layers the fish glances off"),
                            engine::Setting("moveDirection", &FishMovement::moveDirection)
                                .Note("the wandering heading, a unit vector")
                                .ReadOnly(),
                            engine::Setting("directionIntervalTimer", &FishMovement::directionIntervalTimer)
                                .Note("seconds since the last heading change")
                                .ReadOnly());
