/*
 * Moves the knife to the first touch and answers the scales' questions about the swipe. Position
 * comes straight from the touch, while speed and direction come from the MouseSpeed meter found in
 * Start, so holding the knife still does not stop the measuring.
 */
#include "scaling/knife_movement.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "fishing/record_codecs.h"
#include "scaling/mouse_speed.h"
#include "scaling/scaling_scene_manager.h"

namespace deckhand {

void KnifeMovement::Start() { mouseSpeedScript = MouseSpeed::Find(); }

void KnifeMovement::Update() {
  ScalingSceneManager* manager = ScalingSceneManager::Find();
  // Without a manager nothing holds the knife, so it follows the touch.
  if (manager && manager->KnifeHeld()) return;
  if (engine::Input::touchCount() < 1) return;
  engine::Touch touch = engine::Input::GetTouch(0);
  // A touch that is ending no longer moves the knife; it stays where it was until the next touch,
  // then jumps there directly.
  if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) return;
  MoveInputPosition(touch.position);
}

float KnifeMovement::GetMouseSpeed() const {
  const MouseSpeed* meter = mouseSpeedScript.Get();
  return meter ? meter->GetMouseSpeed() : 0.0f;
}

bool KnifeMovement::MoveLeftToRight() const {
  const MouseSpeed* meter = mouseSpeedScript.Get();
  // Without a meter the direction counts as left to right.
  return !meter || meter->IsMovingLeftToRight();
}

void KnifeMovement::MoveInputPosition(engine::Vec2 movePosition) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Vec3 world = camera->ScreenToWorldPoint({movePosition.x, movePosition.y, 0});
  // The next physics step takes the moved transform to the knife's body.
  transform().SetPosition({world.x, world.y, 0});
}

}  // namespace deckhand

using deckhand::KnifeMovement;
DECKHAND_REGISTER_COMPONENT(deckhand::KnifeMovement, engine::Component,
                            engine::Setting("knife", &KnifeMovement::knife),
                            engine::Setting("knifeDamage", &KnifeMovement::knifeDamage),
                            engine::Setting("knifeMaxSpeed", &KnifeMovement::knifeMaxSpeed));
