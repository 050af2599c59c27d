/*
 * Shows the hook's steering and its hits on two scene objects, the heading mark and the shaken
 * transform. Start stores their resting scale and position and listens for struck fish; LateUpdate
 * works out each frame's look from those stored values, never from the last frame's result. The
 * two meet in `shakeLeft`, which a strike fills and LateUpdate runs down.
 */
#include "fishing/hook_feedback.h"

#include <algorithm>
#include <cmath>

#include "core/boat_control.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "fishing/hook_movement.h"

namespace deckhand {

void HookFeedback::Start() {
  movement_ = gameObject().GetComponent<HookMovement>();
  // The mark's own size has to be read before LateUpdate first writes it; scaling the current size
  // instead would make it grow with every frame of turning.
  if (engine::SpriteRenderer* mark = headingMark.Get()) markScale_ = mark->transform().localScale();
  if (engine::Transform* s = shaken.Get()) shakenAt_ = s->localPosition();
  // The event belongs to the class, not to one fish, so a single connection hears every strike. A
  // hit during a shake sets the time back to full rather than adding to it, and a returning hook
  // starts no new shake.
  FishHealth::struck.Connect(*this, [this](FishHealth&, FishHealth::Strike) {
    HookMovement* m = movement_.Get();
    if (m && !m->isRetracting) shakeLeft = shakeSeconds;
  });
}

void HookFeedback::LateUpdate() {
  float dt = engine::Time::deltaTime();
  HookMovement* m = movement_.Get();
  bool diving = m && !m->isRetracting;
  // Without a diving hook the intents are not even asked for, so the mark cannot light up on the
  // way back.
  turning = diving && BoatControl::Instance().BothCancel() != Heading::None;
  if (engine::SpriteRenderer* mark = headingMark.Get()) {
    if (mark->enabled() != diving) mark->SetEnabled(diving);
    mark->color.a = turning ? 1.0f : idleAlpha;
    // With the default 1.35 a mark of scale 2 is drawn at 2.7 while turning; z keeps its stored
    // value.
    float k = turning ? turningScale : 1.0f;
    mark->transform().SetLocalScale({markScale_.x * k, markScale_.y * k, markScale_.z});
  }
  if (engine::Transform* s = shaken.Get()) {
    // Each frame starts from the resting place, so offsets don't add up and the sprite ends
    // exactly where it began.
    engine::Vec3 at = shakenAt_;
    if (shakeLeft > 0) {
      // The time left also sets the strength: with 0.11 of 0.22 s to go, the swing is at most half
      // of `shakeDistance`, 0.07 units.
      shakeLeft = std::max(0.0f, shakeLeft - dt);
      shakeClock_ += dt;
      // A quick side-to-side that dies away with the time left.
      at.x += std::sin(shakeClock_ * 70.0f) * shakeDistance * (shakeLeft / std::max(shakeSeconds, 1e-3f));
    } else {
      // The next shake starts its sine from the beginning; a hit during a shake carries the
      // running one on.
      shakeClock_ = 0;
    }
    s->SetLocalPosition(at);
  }
}

}  // namespace deckhand

using deckhand::HookFeedback;
DECKHAND_REGISTER_COMPONENT(deckhand::HookFeedback, engine::Component,
                            engine::Setting("headingMark", &HookFeedback::headingMark)
                                .Note("the mark ahead of the hook along its heading"),
                            engine::Setting("shaken", &HookFeedback::shaken).Note("what shakes at a hit: the hook's sprite"),
                            engine::Setting("idleAlpha", &HookFeedback::idleAlpha)
                                .Note("the mark's opacity while the heading holds, 0 to 1")
                                .Check(engine::Between(0, 1)),
                            engine::Setting("turningScale", &HookFeedback::turningScale)
                                .Note("the mark's size while turning, times its own, above 0")
                                .Check(engine::Above(0)),
                            engine::Setting("shakeSeconds", &HookFeedback::shakeSeconds)
                                .Note("seconds a hit shakes the hook, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("shakeDistance", &HookFeedback::shakeDistance)
                                .Note("units the hook shakes either way, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("shakeLeft", &HookFeedback::shakeLeft).Note("seconds of shake to come").ReadOnly(),
                            engine::Setting("turning", &HookFeedback::turning)
                                .Note("an arrow turns the heading now")
                                .ReadOnly());
