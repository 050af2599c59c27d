#pragma once
// Slider: a value between `minValue` and `maxValue` (kept inside them, whole when `wholeNumbers`),
// shown by stretching `fillRect` (its anchors run from the start to the value's fraction) and by
// placing `handleRect` at the fraction. When interactable, pressing or dragging on it sets the
// value from the pointer. `onValueChanged` fires when the value changes, not when it is set to
// what it already is.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/setting_codecs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Slider : public UIBehaviour {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  bool interactable = true;
  Event<float> onValueChanged;

  float value() const { return Clamped(value_); }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  void SetMinValue(float v);
  void SetMaxValue(float v);
  // Re-applies the bounds and redraws the fill, after the bounds or references were changed.
  void Refresh();

  bool IsInteractable() const;
  bool HandlesPointer(PointerEventKind kind) const override {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Drag;
  }
  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void Awake() override { Refresh(); }

 private:
  friend struct SliderData;
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vec2 screen);
  float value_ = 0;
};

template <>
struct EnumNames<Slider::Direction> {
  static constexpr std::pair<Slider::Direction, const char*> values[] = {
      {Slider::Direction::LeftToRight, "LeftToRight"},
      {Slider::Direction::RightToLeft, "RightToLeft"},
      {Slider::Direction::BottomToTop, "BottomToTop"},
      {Slider::Direction::TopToBottom, "TopToBottom"}};
};

}  // namespace engine
