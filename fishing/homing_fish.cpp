/*
 * Moves the fish one step towards its target each frame, then turns it towards the way it went.
 * Step and turn have separate limits, so a fish still coming round already moves straight at the
 * goal. Only the flip needs the sprite that Start looks for.
 */
#include "fishing/homing_fish.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "fishing/angle_math.h"

namespace deckhand {

void HomingFish::Start() { spriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true); }

void HomingFish::Update() {
  engine::Transform* goal = target.Get();
  if (!goal) return;
  float dt = engine::Time::deltaTime();
  engine::Vec3 here = transform().position();
  engine::Vec2 toGoal = goal->position().xy() - here.xy();
  float distance = toGoal.Length();
  // At the goal there is no direction to take, and the division below would be by zero.
  if (distance <= 1e-4f) return;
  // Never past the goal: at speed 7 a frame of 0.02 s allows 0.14 units, but a target 0.1 away is
  // met exactly.
  float stepLength = std::min(distance, moveSpeed * dt);
  engine::Vec2 step = toGoal * (stepLength / distance);
  transform().SetPosition({here.x + step.x, here.y + step.y, here.z});
  engine::Vec3 e = transform().localEulerAngles();
  e.z = MoveTowardsAngle(e.z, UpAxisAngle(step), rotationSpeed * dt);
  transform().SetLocalEulerAngles(e);
  float heading = Angle360(e.z);
  // An angle of 90 flips the sprite, 270 does not; exactly 0 and 180 count as unflipped.
  if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->flipY = heading > 0 && heading < 180;
}

}  // namespace deckhand

using deckhand::HomingFish;
DECKHAND_REGISTER_COMPONENT(deckhand::HomingFish, engine::Component,
                            engine::Setting("moveSpeed", &HomingFish::moveSpeed)
                                .Note("swimming speed, units per second, above 0")
                                .Check(engine::Above(0)),
                            engine::Setting("rotationSpeed", &HomingFish::rotationSpeed)
                                .Note("turning rate, degrees per second, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("target", &HomingFish::target).Note("what it swims at").ReadOnly(),
                            engine::Setting("spriteRenderer", &HomingFish::spriteRenderer)
                                .Note("found on start among the fish's children")
                                .ReadOnly());
