/*
 * Moves a character body in two steps per frame: first along the input axes at the current speed,
 * then vertically by the gap to the ground found below. The ground step reads the position after
 * the first move. Start has to run before Update, because it saves the walking speed that Update
 * returns to and finds the body that both moves go through.
 */
#include "hub/player_control.h"

#include <cmath>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "hub/character_controller.h"

namespace deckhand {
namespace {

constexpr engine::Vec3 kForward{0, 0, 1};  // a 2D object's forward axis does not turn

// The unit vector to the object's right: a rotation of 0 degrees gives (1, 0, 0) and 90 degrees
// gives (0, 1, 0).
engine::Vec3 RightAxis(const engine::Transform& t) {
  float a = t.rotationZ() * engine::kDegToRad;
  return {std::cos(a), std::sin(a), 0};
}

}  // namespace

void PlayerControl::Start() {
  walk = speed;
  characterController = GetComponent<CharacterController>();
}

void PlayerControl::Update() {
  float vertical = engine::Input::GetAxis("Vertical");
  float horizontal = engine::Input::GetAxis("Horizontal");
  // With speed 10 and run 1.5, the frame of the press moves at 15 and the next one at 10 again,
  // since a key that is merely held is no longer going down.
  speed = engine::Input::GetKeyDown("LSHIFT") ? speed * run : walk;
  dir = kForward * vertical + RightAxis(transform()) * horizontal;
  CharacterController* body = characterController.Get();
  if (body) body->Move(dir * (speed * engine::Time::deltaTime()));

  engine::Vec3 position = transform().position();
  rayOrigin = position + kForward * 2;
  ray = {rayOrigin, {0, -1, 0}};
  // The forward offset runs through the screen, so the ray starts inside the character's own
  // collider: the ground is the first thing below that is not the character itself.
  const engine::RaycastHit2D* ground = nullptr;
  // `ground` points into this list, so the list has to outlive the last use of `ground`.
  std::vector<engine::RaycastHit2D> hits = engine::Physics2D::RaycastAll(rayOrigin.xy(), {0, -1});
  for (const engine::RaycastHit2D& hit : hits) {
    if (hit.collider && !hit.collider->transform().IsChildOf(transform())) {
      ground = &hit;
      break;
    }
  }
  // Nothing below: stay at this height rather than drop to the world's origin.
  dirY.y = ground ? ground->point.y - position.y : 0;
  // Not scaled by the frame time, because this is a distance and not a speed. Standing at y 3 over
  // ground at 1.5 gives -1.5, covered in one step.
  if (body) body->Move(dirY);
}

}  // namespace deckhand

using deckhand::PlayerControl;
DECKHAND_REGISTER_COMPONENT(deckhand::PlayerControl, engine::Component,
                            engine::Setting("walk", &PlayerControl::walk)
                                .Note("walking speed, units per second; `speed` on start")
                                .ReadOnly(),
                            engine::Setting("run", &PlayerControl::run)
                                .Note("speed factor on the frame left Shift goes down, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("speed", &PlayerControl::speed)
                                .Note("units per second, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("dir", &PlayerControl::dir).Note("the last movement").ReadOnly(),
                            engine::Setting("dirY", &PlayerControl::dirY)
                                .Note("the ground correction; only y is written")
                                .ReadOnly(),
                            engine::Setting("rayOrigin", &PlayerControl::rayOrigin)
                                .Note("start of the last ground ray")
                                .ReadOnly());
