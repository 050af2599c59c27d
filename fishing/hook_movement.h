#pragma once
// The hook's flight: while diving it flies along its own down axis, is steered by the boat's left
// and right intents (both held: no turn), never rises above `maxYPosition` and, in deep water (y
// at or below -15), waits in front of an obstacle less than one unit ahead; while returning it flies straight back
// to `retractionPoint`, turning to face its way, through everything.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody_2d.h"

namespace deckhand {

class HookMovement : public engine::Component {
 public:
  static constexpr float kDeepWater = -15.0f;  // obstacles stop the hook only below this
  static constexpr float kObstacleRay = 1.0f;

  float moveSpeed = 5;
  float retractionSpeed = 5;
  float rotationSpeed = 200;  // degrees per second; the return turn uses three times this
  engine::Vec2 moveDirection;
  engine::Handle<engine::Rigidbody2D> rigidBody;
  bool isRetracting = false;
  engine::Handle<engine::Transform> retractionPoint;
  float maxYPosition = -9;
  engine::LayerMask obstacles;

  void Awake() override;
  void Update() override;

  void RetractHook(engine::Transform* targetRetractionPoint);
  void EnableControls() { isRetracting = false; }
  // One diving frame: forward movement, then steering.
  void HandlePlayerMovement();

 private:
  void MoveForward();
  void Steer();
  void MoveBack();
  void SetVelocity(engine::Vec2 velocity);
};

}  // namespace deckhand
