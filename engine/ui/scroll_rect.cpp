/*
 * Turns drags, wheel steps and requested fractions into shifts of the content's anchored position.
 * Each path measures view and content in the view's local units, works out a delta there and
 * passes it to MoveContent, which converts it to the units of the content's parent. Drags and
 * wheel steps then make a second move from ClampShift to close gaps, while the setters clamp the
 * fraction beforehand. Listeners are told only when the normalized position differs before and
 * after.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// The share of the hidden length that lies before the view's near edge. A view starting at 0 and
// 100 long, over content starting at -50 and 300 long, gives 50 / 200 = 0.25. Content shorter than
// the view makes both terms negative, so the ratio still works.
float Normalized(float viewMin, float viewSize, float contentMin, float contentSize) {
  float hidden = contentSize - viewSize;
  // Nearly equal lengths would divide by about zero, so the answer snaps to one end.
  if (std::fabs(hidden) < 1e-4f) return viewMin > contentMin + 1e-4f ? 1.0f : 0.0f;
  return (viewMin - contentMin) / hidden;
}

// How far the content must move along one axis to leave no gap at either edge.
float Shift(float viewMin, float viewMax, float contentMin, float contentMax) {
  // Content at least as long as the view must cover both edges: in a view from 0 to 100, content
  // from 20 to 320 moves by -20.
  if (contentMax - contentMin >= viewMax - viewMin) {
    if (contentMin > viewMin) return viewMin - contentMin;
    if (contentMax < viewMax) return viewMax - contentMax;
    return 0;
  }
  // Shorter content cannot cover the view, so it is kept wholly inside: 70 to 130 in a view from 0
  // to 100 moves by -30.
  if (contentMin < viewMin) return viewMin - contentMin;
  if (contentMax > viewMax) return viewMax - contentMax;
  return 0;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

// Leaves `out` untouched on failure. Turned content is measured by the upright box around it in
// view units.
bool ScrollRect::GetBounds(Bounds& out) const {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  if (!view || !c) return false;
  Affine2 toView;
  // A view scaled to zero has no inverse, so nothing can be measured in its units.
  if (!view->LocalToCanvas().Inverse(toView)) return false;
  Affine2 contentToView = toView * c->LocalToCanvas();
  out.view = view->rect();
  out.content = UiTree::ScreenBox(contentToView, c->rect());
  return true;
}

Vec2 ScrollRect::normalizedPosition() const {
  Bounds b;
  if (!GetBounds(b)) return {};
  return {Normalized(b.view.x, b.view.width, b.content.x, b.content.width),
          Normalized(b.view.y, b.view.height, b.content.y, b.content.height)};
}

// The delta goes from view to canvas to parent units, as the anchored position counts in the
// latter. It is a difference, not a point, hence ApplyVector. With an unscaled view and a parent
// at scale 2, a delta of 10 becomes 5.
void ScrollRect::MoveContent(Vec2 delta) {
  RectTransform* c = content.Get();
  RectTransform* view = View();
  if (!c || !view || !c->transform().parent()) return;
  Affine2 parentToCanvas = RectTransform::LayoutOf(*c->transform().parent()).toCanvas, canvasToParent;
  if (!parentToCanvas.Inverse(canvasToParent)) return;
  Vec2 inParent = canvasToParent.ApplyVector(view->LocalToCanvas().ApplyVector(delta));
  c->SetAnchoredPosition(c->anchoredPosition() + inParent);
}

// Reads the layout as it stands, so call it after the move it corrects. A disabled axis gets no
// correction.
Vec2 ScrollRect::ClampShift() const {
  Bounds b;
  if (!GetBounds(b)) return {};
  return {horizontal ? Shift(b.view.x, b.view.x + b.view.width, b.content.x, b.content.x + b.content.width) : 0,
          vertical ? Shift(b.view.y, b.view.y + b.view.height, b.content.y, b.content.y + b.content.height) : 0};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  Bounds b;
  if (!GetBounds(b)) return;
  Vec2 before = normalizedPosition();
  Vec2 delta;
  // Normalized solved for the content's edge, less where that edge is now. With the view at 0, 200
  // hidden and a position of 0.25 the edge belongs at -50; from -20 the delta is -30.
  if (horizontal) delta.x = (b.view.x - Clamp01(position.x) * (b.content.width - b.view.width)) - b.content.x;
  if (vertical) delta.y = (b.view.y - Clamp01(position.y) * (b.content.height - b.view.height)) - b.content.y;
  MoveContent(delta);
  Vec2 after = normalizedPosition();
  if (!(after == before)) onValueChanged.Invoke(after);
}

// With the vertical axis off for the call, the 0 passed for y is ignored.
void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  bool v = vertical;
  vertical = false;
  SetNormalizedPosition({x, 0});
  vertical = v;
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
  bool h = horizontal;
  horizontal = false;
  SetNormalizedPosition({0, y});
  horizontal = h;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  if (!view || !c) return;
  if (data.dragStarted) {
    // The content follows the finger from where it pressed, not from where the drag was noticed.
    dragging_ = view->ScreenPointToLocal(data.pressPosition, dragStartLocal_);
    contentStart_ = c->anchoredPosition();
  }
  Vec2 local;
  // A press that could not be mapped into the view leaves the drag ignored until another one
  // starts.
  if (!dragging_ || !view->ScreenPointToLocal(data.position, local)) return;
  Vec2 before = normalizedPosition();
  Vec2 delta = local - dragStartLocal_;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  // The delta spans the whole way from the press, so the content first returns to its starting
  // place; otherwise each event would add the full distance again.
  c->SetAnchoredPosition(contentStart_);
  MoveContent(delta);
  MoveContent(ClampShift());
  Vec2 after = normalizedPosition();
  if (!(after == before)) onValueChanged.Invoke(after);
}

void ScrollRect::OnScroll(const PointerEventData& data) {
  // Rolling up shows what lies above: the content moves down. A horizontal-only view takes the
  // usual wheel as sideways.
  Vec2 delta{data.scrollDelta.x, -data.scrollDelta.y};
  if (!vertical && horizontal && delta.x == 0) delta = {data.scrollDelta.y, 0};
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  // Movement along disabled axes only ends here, before any layout is measured.
  if (delta == Vec2{}) return;
  Vec2 before = normalizedPosition();
  MoveContent(delta * scrollSensitivity);
  MoveContent(ClampShift());
  Vec2 after = normalizedPosition();
  if (!(after == before)) onValueChanged.Invoke(after);
}

DECKHAND_REGISTER_COMPONENT(ScrollRect, Component, Setting("content", &ScrollRect::content),
                            Setting("viewport", &ScrollRect::viewport), Setting("horizontal", &ScrollRect::horizontal),
                            Setting("vertical", &ScrollRect::vertical),
                            Setting("scrollSensitivity", &ScrollRect::scrollSensitivity)
                                .Note("canvas units the content moves for one notch of the wheel, at least 0")
                                .Check(AtLeast(0)));

}  // namespace engine
