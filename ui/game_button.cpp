/*
 * Turns pointer hooks and the raw touch list into the button's six events. The pointer hooks
 * forward at once, while Update polls the touches every frame, uses IsOver to see which lie on
 * this button, and lets RaiseFor choose the event from the touch's phase. The two paths are
 * independent, so one press can raise both onPointerDown and onTouchDown.
 */
#include "ui/game_button.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/event_system.h"

namespace deckhand {

void GameButton::Start() {
  if (!image) image = gameObject().GetComponent<engine::Image>();
  if (!image) image = gameObject().AddComponent<engine::Image>();
  pointer_ = engine::PointerEventData{};
  hits_.clear();
}

void GameButton::OnPointerDown(const engine::PointerEventData&) {
  if (onPointerDown.HasListeners()) onPointerDown.Invoke();
}

void GameButton::OnPointerUp(const engine::PointerEventData&) {
  if (onPointerUp.HasListeners()) onPointerUp.Invoke();
}

void GameButton::OnPointerEnter(const engine::PointerEventData&) {
  if (onPointerEnter.HasListeners()) onPointerEnter.Invoke();
}

// Only the front hit counts, so a graphic lying over the button, even a child with another name,
// makes this false.
bool GameButton::IsOver(engine::Vec2 screenPosition) {
  pointer_.position = screenPosition;
  engine::EventSystem::RaycastAll(screenPosition, hits_);
  if (hits_.empty()) return false;
  const engine::GameObject* top = hits_.front().gameObject.Get();
  return top && top->name == gameObject().name;
}

void GameButton::RaiseFor(engine::TouchPhase phase) {
  switch (phase) {
    case engine::TouchPhase::Began:
      if (onTouchDown.HasListeners()) onTouchDown.Invoke();
      break;
    case engine::TouchPhase::Moved:
    // A finger held still keeps raising onTouchDrag, once per frame.
    case engine::TouchPhase::Stationary:
      if (onTouchDrag.HasListeners()) onTouchDrag.Invoke();
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      if (onTouchUp.HasListeners()) onTouchUp.Invoke();
      break;
  }
}

void GameButton::Update() {
  // Nobody listens to touches: spare the ray casts.
  if (!onTouchDown.HasListeners() && !onTouchDrag.HasListeners() && !onTouchUp.HasListeners()) return;
  const std::vector<engine::Touch>& touches = engine::Input::touches();
  if (touches.empty()) return;
  if (touches.size() == 1) {
    const engine::Touch& t = touches.front();
    if (IsOver(t.position)) {
      RaiseFor(t.phase);
    } else if (onTouchUp.HasListeners()) {
      // Raised again every frame while the lone touch stays elsewhere, even with no press before
      // it, so listeners must accept repeated releases.
      onTouchUp.Invoke();
    }
    return;
  }
  // Several fingers: each control answers only to the fingers on it.
  for (const engine::Touch& t : touches) {
    if (IsOver(t.position)) RaiseFor(t.phase);
  }
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::GameButton, engine::Component,
                            engine::Setting("image", &deckhand::GameButton::image));
