/*
 * Turns the first touch's position into a held speed figure. Update drops frames without a live
 * touch and passes the position to MoveSpeed, which measures the step from lastMousePosition and
 * then stores the new position for the next call. Start sets that reference first, or the first
 * step would be measured from the origin.
 */
#include "scaling/mouse_speed.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace deckhand {

MouseSpeed* MouseSpeed::Find() { return engine::World::Instance().FindObjectOfType<MouseSpeed>(); }

void MouseSpeed::Start() {
  engine::Vec2 p = engine::Input::mousePosition();
  lastMousePosition = {p.x, p.y, 0};
}

void MouseSpeed::Update() {
  if (engine::Input::touchCount() < 1) return;
  engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) return;
  MoveSpeed({touch.position.x, touch.position.y, 0});
}

void MouseSpeed::MoveSpeed(engine::Vec3 movePosition) {
  float dt = engine::Time::deltaTime();
  mouseDelta = movePosition - lastMousePosition;
  // A frame without time (paused) measures nothing rather than dividing by zero.
  if (dt <= 0) {
    // The reference still moves, so a drag made while time stands still is not charged to the next
    // frame that has time.
    lastMousePosition = movePosition;
    return;
  }
  float s = mouseDelta.Length() / dt;
  if (s > maxSpeed) {
    maxSpeed = s;
    dropTimer = timeToReset;
    mouseSpeed = s;
  } else {
    // Samples at or below the peak use up the hold. With timeToReset 0.2 and frames of 0.06 s it
    // runs 0.14, 0.08, 0.02, -0.04, so the fourth such sample replaces the peak.
    dropTimer -= dt;
    if (dropTimer <= 0) {
      maxSpeed = s;
      dropTimer = timeToReset;
      mouseSpeed = s;
    } else {
      mouseSpeed = maxSpeed;
    }
  }
  lastMousePosition = movePosition;
}

}  // namespace deckhand

using deckhand::MouseSpeed;
DECKHAND_REGISTER_COMPONENT(deckhand::MouseSpeed, engine::Component,
                            engine::Setting("mouseDelta", &MouseSpeed::mouseDelta),
                            engine::Setting("lastMousePosition", &MouseSpeed::lastMousePosition),
                            engine::Setting("mouseSpeed", &MouseSpeed::mouseSpeed),
                            engine::Setting("maxSpeed", &MouseSpeed::maxSpeed),
                            engine::Setting("timeToReset", &MouseSpeed::timeToReset),
                            engine::Setting("dropTimer", &MouseSpeed::dropTimer));
