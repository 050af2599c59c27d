#pragma once
// ScrollRect: a scroll view. Dragging on it moves `content` inside `viewport` (its own rect when
// none is set) along the enabled axes, kept so that the content never leaves a gap at an edge.
// The normalized positions run from 0 (left / bottom) to 1 (right / top); a vertical position of
// 1 shows the top of the content. The mouse wheel over it moves the content `scrollSensitivity`
// canvas units a notch, kept inside the same edges. Put a RectMask2D on the viewport to hide what
// lies outside it.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class ScrollRect : public UIBehaviour {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  float scrollSensitivity = 60;  // canvas units a wheel notch
  Event<Vec2> onValueChanged;  // the normalized position after a change

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);

  bool HandlesPointer(PointerEventKind kind) const override {
    return kind == PointerEventKind::Drag || kind == PointerEventKind::Scroll;
  }
  void OnDrag(const PointerEventData& data) override;
  void OnScroll(const PointerEventData& data) override;

 private:
  struct Bounds {
    Rect view, content;  // both in the viewport's local units
  };
  RectTransform* View() const;
  bool GetBounds(Bounds& out) const;
  // Moves the content by a change given in viewport units.
  void MoveContent(Vec2 viewportDelta);
  Vec2 ClampShift() const;

  Vec2 dragStartLocal_;  // where the press was, in viewport units
  Vec2 contentStart_;
  bool dragging_ = false;
};

}  // namespace engine
