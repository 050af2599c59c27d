#pragma once
// A customer's picture, flipped through by its movement's state: the walk frames while Entering
// or Leaving, the eat frames while Feeding, the idle frames while waiting, each list at
// `framesPerSecond` from its first frame whenever the state changes. A plain stand-in for the
// animation state master until the customers get theirs: it sits on the object with the
// customer's SpriteRenderer and finds the CustomerMovement on its topmost ancestor's tree.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "feeding/customer_movement.h"

namespace engine {
class SpriteRenderer;
}

namespace deckhand {

class CustomerSprites : public engine::Component {
 public:
  std::vector<engine::Sprite> walk;
  std::vector<engine::Sprite> eat;
  std::vector<engine::Sprite> idle;
  float framesPerSecond = 6;
  engine::Handle<CustomerMovement> customer;  // found on start
  bool faceLeftWhenLeaving = true;            // mirrored while walking off to the left

  void Start() override;
  void Update() override;

 private:
  const std::vector<engine::Sprite>& ClipFor(CustomerMovement::CustomerState state) const;

  engine::Handle<engine::SpriteRenderer> renderer_;
  CustomerMovement::CustomerState shown_ = CustomerMovement::CustomerState::Idle;
  float clock_ = 0;
};

}  // namespace deckhand
