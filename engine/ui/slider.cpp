/*
 * Keeps one stored number within its bounds and mirrors it in the anchors of the fill and the
 * handle. Setters and pointer input end in Set, which clamps, stores, updates the visuals and then
 * notifies if asked. Loading data writes the stored number directly, so Awake's Refresh has to
 * follow to clamp it and place the visuals.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas_group.h"

namespace engine {

// The bounds may be given in either order, so they are sorted first: with 10 and 0, an input of 12
// gives 10. NaN and infinities become the lower bound.
float Slider::Clamped(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  float next = Clamped(v);
  bool changed = next != value();
  value_ = next;
  UpdateVisuals();
  // Runs last, so a listener already finds the new value and anchors in place.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// Equal bounds would divide by zero. Reversed bounds work, as both differences change sign: from
// 10 to 0, a value of 7 gives -3 / -10 = 0.3.
float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

// The result still passes through Clamped: from 0 to 10 in whole numbers, 0.34 becomes 3.4 and is
// stored as 3.
void Slider::SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp01(t))); }

void Slider::SetMinValue(float v) {
  minValue = v;
  SetValue(value_);
}

// The clamped number replaces the stored one, so narrowing is not undone by widening: 8 under a
// maximum of 5 becomes 5 and stays 5 when the maximum returns to 10.
void Slider::SetMaxValue(float v) {
  maxValue = v;
  SetValue(value_);
}

void Slider::Refresh() { Set(value_, false); }

bool Slider::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

// Writes the anchors along the slider's direction only; those across it keep what the layout gave
// them.
void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int axis = vertical ? 1 : 0;
  auto at = [axis](Vec2& v) -> float& { return axis == 0 ? v.x : v.y; };
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 lo = fill->anchorMin, hi = fill->anchorMax;
    if (reversed) {
      // A reversed fill grows back from the far end: a fraction of 0.25 spans 0.75 to 1.
      at(lo) = 1 - t;
      at(hi) = 1;
    } else {
      at(lo) = 0;
      at(hi) = t;
    }
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vec2 lo = handle->anchorMin, hi = handle->anchorMax;
    // Both anchors meet at the fraction, so the handle moves without stretching along this axis.
    at(lo) = at(hi) = reversed ? 1 - t : t;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  // The area the fill or handle moves in: the parent of the handle, else of the fill, else ours.
  RectTransform* area = nullptr;
  // The handle comes first, so its parent wins. A parent without a RectTransform leaves the area
  // unset and the fill is tried next.
  for (RectTransform* r : {handleRect.Get(), fillRect.Get()}) {
    if (!r || area) continue;
    if (Transform* parent = r->transform().parent()) area = parent->gameObject().GetComponent<RectTransform>();
  }
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  Vec2 local;
  if (!area->ScreenPointToLocal(screen, local)) return;
  Rect r = area->rect();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  float span = vertical ? r.height : r.width;
  if (span <= 0) return;
  // The rect's origin is its pivot, so its near edge is subtracted first. In a width of 200 with a
  // centred pivot, a local x of -50 gives (-50 + 100) / 200 = 0.25, or 0.75 when reversed.
  float t = Clamp01(((vertical ? local.y - r.y : local.x - r.x)) / span);
  SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

struct SliderData {
  static SettingInfo Value() {
    SettingInfo s;
    s.name = "value";
    s.kind = SettingCodec<float>::Kind();
    // Kept as given: the bounds may come later in the same definition; Awake and every set clamp.
    s.read = [](Component& c, const Json& j, LoadContext& ctx) {
      auto& slider = static_cast<Slider&>(c);
      SettingCodec<float>::Read(j, slider.value_, ctx);
    };
    // Writes the clamped value, not the raw number that reading may have left.
    s.write = [](const Component& c) { return SettingCodec<float>::Write(static_cast<const Slider&>(c).value()); };
    s.number = [](const Component& c) -> std::optional<double> { return static_cast<const Slider&>(c).value(); };
    return s;
  }
};

DECKHAND_REGISTER_COMPONENT(Slider, Component, Setting("minValue", &Slider::minValue),
                            Setting("maxValue", &Slider::maxValue), Setting("wholeNumbers", &Slider::wholeNumbers),
                            Setting("fillRect", &Slider::fillRect), Setting("handleRect", &Slider::handleRect),
                            Setting("direction", &Slider::direction), Setting("interactable", &Slider::interactable),
                            SliderData::Value());

}  // namespace engine
