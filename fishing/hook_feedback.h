#pragma once
// What the player sees of the hook's own state: a heading mark ahead of the hook (a child that
// turns with it) that brightens and grows while an arrow turns the heading, and a short shake of
// the hook's sprite at each fish it hits. The mark hides on the way back, when steering is over.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "fishing/fish_health.h"

namespace deckhand {

class HookMovement;

class HookFeedback : public engine::Component {
 public:
  engine::Handle<engine::SpriteRenderer> headingMark;
  engine::Handle<engine::Transform> shaken;   // the hook's sprite
  float idleAlpha = 0.55f;                    // the mark while the heading holds
  float turningScale = 1.35f;                 // the mark's size while it turns, against its own
  float shakeSeconds = 0.22f;
  float shakeDistance = 0.14f;                // units either way
  float shakeLeft = 0;                        // seconds of shake to come
  bool turning = false;                       // an arrow turns the heading now

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Handle<HookMovement> movement_;
  engine::Vec3 markScale_{1, 1, 1};
  engine::Vec3 shakenAt_{};
  float shakeClock_ = 0;
};

}  // namespace deckhand
