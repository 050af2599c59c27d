#pragma once
// The swipe-speed meter of the fish table, in screen pixels per second, with a peak hold: a new
// peak is reported at once and held for `timeToReset` seconds of samples without a higher one;
// then the speed of that moment becomes the held value. One sample per frame with a live first
// touch; frames without one change nothing.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace deckhand {

class MouseSpeed : public engine::Component {
 public:
  engine::Vec3 mouseDelta{};         // pixels since the previous sample (run-time)
  engine::Vec3 lastMousePosition{};  // run-time
  float mouseSpeed = 0;              // the reported speed, px/s (run-time)
  float maxSpeed = 0;                // the peak being held, px/s (run-time)
  float timeToReset = 0.2f;          // seconds
  float dropTimer = 0.2f;            // seconds left on the hold (run-time)

  static MouseSpeed* Find();  // the scene's meter, if any

  void Start() override;
  void Update() override;

  float GetMouseSpeed() const { return mouseSpeed; }
  bool IsMovingLeftToRight() const { return mouseDelta.x >= 0; }
  void MoveSpeed(engine::Vec3 movePosition);
};

}  // namespace deckhand
