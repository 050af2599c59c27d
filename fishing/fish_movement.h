#pragma once
// A fish's swimming: a random heading that changes every few seconds, fleeing from the hook once
// it has come close, glancing off obstacles ahead. Fleeing and glancing act on each frame's step
// only, never on the heading; the fish's up axis turns towards its motion and its sprite flips
// so that it never swims upside down.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/sprite_renderer.h"

namespace deckhand {

class FishMovement : public engine::Component {
 public:
  float moveSpeed = 5;
  float rotationSpeed = 200;  // degrees per second
  float directionIntervalTime = 3;
  float hookAvoidanceDistance = 3;
  engine::LayerMask hookLayer;
  engine::Handle<engine::GameObject> hookObject;  // the hook once noticed; empty again once it is gone
  float obstacleAvoidanceDistance = 2;
  engine::LayerMask obstacleLayer;
  engine::Vec2 moveDirection;
  float directionIntervalTimer = 0;
  engine::Handle<engine::SpriteRenderer> SpriteRenderer;  // found on start among the fish's children

  void Start() override;
  void Update() override;

  // A uniform heading in [0, 360] degrees.
  void PickRandomDirection();
  // This frame's step (before it is applied), for the given frame time.
  engine::Vec2 ComputeStep(float deltaTime);
};

}  // namespace deckhand
