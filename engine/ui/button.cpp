/*
 * Turns pointer events into a click callback and a state tint. The event hooks only adjust two
 * counters, and Update compares the tint they imply with the current fade goal each frame. Because
 * the state is polled, a change to interactable, to a colour or to a CanvasGroup above starts a
 * fade with no event needed.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"

namespace engine {
namespace {

// Alpha is scaled along with the colour, so a multiplier of 0.5 also halves the opacity.
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

}  // namespace

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

// Disabled wins over both pointer states. A pointer held down but dragged off leaves hovered_ at
// 0, so the button shows its normal colour until the pointer returns.
Color Button::TargetTint() const {
  Color c = normalColor;
  if (!IsInteractable()) c = disabledColor;
  else if (pressed_ > 0 && hovered_ > 0) c = pressedColor;
  else if (hovered_ > 0) c = highlightedColor;
  return Scaled(c, colorMultiplier);
}

void Button::OnPointerEnter(const PointerEventData&) { ++hovered_; }

// Stops at zero because OnDisable clears the counts, and an exit for a pointer counted before that
// may still arrive.
void Button::OnPointerExit(const PointerEventData&) { hovered_ = std::max(0, hovered_ - 1); }

void Button::OnPointerDown(const PointerEventData&) { ++pressed_; }

void Button::OnPointerUp(const PointerEventData&) { pressed_ = std::max(0, pressed_ - 1); }

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() {
  // Start from the state's colour, not a fade from whatever was left.
  from_ = to_ = TargetTint();
  fadeElapsed_ = fadeDuration;
  if (transition == Transition::ColorTint && targetGraphic) targetGraphic->SetTint(to_);
}

void Button::OnDisable() {
  hovered_ = pressed_ = 0;
  if (transition == Transition::ColorTint && targetGraphic) targetGraphic->SetTint(Color::White());
}

void Button::Update() {
  if (transition != Transition::ColorTint || !targetGraphic) return;
  Color target = TargetTint();
  if (!(target == to_)) {
    // Starting from the tint now shown lets a fade interrupted halfway turn to its new goal
    // without a jump.
    from_ = targetGraphic->tint();
    to_ = target;
    fadeElapsed_ = 0;
  }
  fadeElapsed_ += Time::unscaledDeltaTime();
  // With a fadeDuration of 0.1, a 0.025 second frame gives t = 0.25 on the frame the fade starts.
  // A duration of zero or less goes straight to the goal.
  float t = fadeDuration > 0 ? Clamp01(fadeElapsed_ / fadeDuration) : 1.0f;
  targetGraphic->SetTint(Lerp(from_, to_, t));
}

DECKHAND_REGISTER_COMPONENT(Button, Component, Setting("interactable", &Button::interactable),
                            Setting("transition", &Button::transition),
                            Setting("targetGraphic", &Button::targetGraphic),
                            Setting("normalColor", &Button::normalColor),
                            Setting("highlightedColor", &Button::highlightedColor),
                            Setting("pressedColor", &Button::pressedColor),
                            Setting("disabledColor", &Button::disabledColor),
                            Setting("colorMultiplier", &Button::colorMultiplier),
                            Setting("fadeDuration", &Button::fadeDuration));

}  // namespace engine
