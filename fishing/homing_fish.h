#pragma once
// A fish that swims straight at a target (the first dive's hook) instead of wandering and
// fleeing: faster than any hook dives, so it meets the hook whatever way the player steers.
// Without a target it holds still. The sprite turns and flips as a wandering fish's does.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace deckhand {

class HomingFish : public engine::Component {
 public:
  float moveSpeed = 7;         // units per second
  float rotationSpeed = 720;   // degrees per second
  engine::Handle<engine::Transform> target;
  engine::Handle<engine::SpriteRenderer> spriteRenderer;  // found on start among the children

  void Start() override;
  void Update() override;
};

}  // namespace deckhand
