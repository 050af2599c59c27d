/*
 * Adds the offset to the transform's position and gives the Rigidbody2D, if any, the same target,
 * so the two agree; z reaches only the transform.
 */
#include "hub/character_controller.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"

namespace deckhand {

void CharacterController::Move(engine::Vec3 motion) {
  engine::Vec3 target = transform().position() + motion;
  transform().SetPosition(target);
  if (engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>()) body->SetPosition(target.xy());
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::CharacterController, engine::Component);
