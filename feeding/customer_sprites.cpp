/*
 * Shows the customer's state as a flipbook: Update reads the state from the movement found in
 * Start, restarts the clock when that state differs from the one last shown, and writes a frame
 * and the mirror flag into the renderer. While either handle yields null, Update leaves everything
 * as it is.
 */
#include "feeding/customer_sprites.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace deckhand {
namespace {
using State = CustomerMovement::CustomerState;
}

void CustomerSprites::Start() {
  renderer_ = GetComponent<engine::SpriteRenderer>();
  // Climbing to the root first lets the search reach a movement that sits on another branch than
  // this sprite.
  engine::Transform* top = &transform();
  while (top->parent()) top = top->parent();
  customer = top->gameObject().GetComponentInChildren<CustomerMovement>();
  clock_ = 0;
}

// The reference points into this component's own lists, so it holds only while those lists stay
// unchanged.
const std::vector<engine::Sprite>& CustomerSprites::ClipFor(State state) const {
  switch (state) {
    case State::Entering:
    case State::Leaving:
      return walk;
    case State::Feeding:
      return eat;
    default:
      return idle;
  }
}

void CustomerSprites::Update() {
  engine::SpriteRenderer* sprite = renderer_.Get();
  CustomerMovement* movement = customer.Get();
  if (!sprite || !movement) return;
  State state = movement->currentState;
  if (state != shown_) {
    shown_ = state;
    clock_ = 0;
  }
  clock_ += engine::Time::deltaTime();
  const std::vector<engine::Sprite>& clip = ClipFor(state);
  // An empty list keeps the last picture on screen and spares the modulo below a division by zero.
  if (!clip.empty()) {
    // The count runs on and the modulo loops it: at 6 frames a second, 1.5 s gives frame 9, which
    // in a list of 4 is index 1.
    auto frame = static_cast<std::size_t>(std::floor(clock_ * framesPerSecond));
    sprite->sprite = clip[frame % clip.size()];
  }
  // Leaving walks off towards a lower x than where it ate.
  sprite->flipX = faceLeftWhenLeaving && state == State::Leaving &&
                  movement->leavePos.x < movement->transform().position().x;
}

}  // namespace deckhand

using deckhand::CustomerSprites;
DECKHAND_REGISTER_COMPONENT(deckhand::CustomerSprites, engine::Component,
                            engine::Setting("walk", &CustomerSprites::walk),
                            engine::Setting("eat", &CustomerSprites::eat),
                            engine::Setting("idle", &CustomerSprites::idle),
                            engine::Setting("framesPerSecond", &CustomerSprites::framesPerSecond),
                            engine::Setting("customer", &CustomerSprites::customer),
                            engine::Setting("faceLeftWhenLeaving", &CustomerSprites::faceLeftWhenLeaving));
