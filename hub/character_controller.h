#pragma once
// The body a free-roam character is moved with: Move shifts it by a world offset at once, through
// its Rigidbody2D when it has one (so the physics world sees a teleport, not a push).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace deckhand {

class CharacterController : public engine::Component {
 public:
  void Move(engine::Vec3 motion);
};

}  // namespace deckhand
