/*
 * Compares two draw lists to decide whether drawing the second would visibly change the screen.
 * LooksTheSame() walks both in step, lets OnScreen() pass over items judged out of view, and hands
 * each remaining pair to SameItem(), which picks the comparison for its kind. The helpers keep no
 * state, and the first difference ends the walk.
 */
#include "engine/render/frame_likeness.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int Channel(float v) { return static_cast<int>(std::lround(Clamp01(v) * 255.0f)); }

bool SameColor(const Color& a, const Color& b) {
  return Channel(a.r) == Channel(b.r) && Channel(a.g) == Channel(b.g) && Channel(a.b) == Channel(b.b) &&
         Channel(a.a) == Channel(b.a);
}

// False when either value is NaN, so such an item counts as changed.
bool Near(float a, float b, float within) { return std::fabs(a - b) <= within; }

// Compares edges rather than sizes, so small shifts cannot add up unseen: with 0.5 allowed, x
// moved by 0.4 and width grown by 0.4 put the right edge 0.8 away, which is a difference.
bool SameRect(const Rect& a, const Rect& b, float px) {
  return Near(a.x, b.x, px) && Near(a.y, b.y, px) && Near(a.x + a.width, b.x + b.width, px) &&
         Near(a.y + a.height, b.y + b.height, px);
}

bool SameSprite(const Sprite& a, const Sprite& b) {
  if (a.picture != b.picture) return false;
  if (!a.picture) return true;
  return a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.width == b.rect.width &&
         a.rect.height == b.rect.height && a.borderLeft == b.borderLeft && a.borderBottom == b.borderBottom &&
         a.borderRight == b.borderRight && a.borderTop == b.borderTop;
}

bool SameQuad(const DrawQuad& a, const DrawQuad& b, const FrameLikeness& l) {
  return SameRect(a.screenRect, b.screenRect, l.pixels) && SameColor(a.color, b.color) &&
         SameSprite(a.sprite, b.sprite) && a.sliced == b.sliced && a.borderScale == b.borderScale &&
         Near(a.rotationDeg, b.rotationDeg, l.degrees) && a.pivot.x == b.pivot.x && a.pivot.y == b.pivot.y &&
         a.flipX == b.flipX && a.flipY == b.flipY && Near(a.fillAmount, b.fillAmount, l.fill) &&
         a.fillMethod == b.fillMethod && Near(a.cornerRadius, b.cornerRadius, l.pixels);
}

// The clip rectangles are compared only when both texts are clipped, so a left-over value in an
// unused one does not matter.
bool SameText(const DrawText& a, const DrawText& b, const FrameLikeness& l) {
  return a.text == b.text && SameRect(a.screenRect, b.screenRect, l.pixels) && a.fontSize == b.fontSize &&
         SameColor(a.color, b.color) && a.alignment == b.alignment && a.wrap == b.wrap && a.bold == b.bold &&
         SameColor(a.outline, b.outline) && a.clipped == b.clipped &&
         (!a.clipped || SameRect(a.clip, b.clip, l.pixels));
}

bool SameLine(const DrawLine& a, const DrawLine& b, const FrameLikeness& l) {
  // The three lists can differ in length, so each pair is checked before the loops index both
  // lines by the first one's count.
  if (a.points.size() != b.points.size() || a.widths.size() != b.widths.size() ||
      a.colors.size() != b.colors.size())
    return false;
  for (size_t i = 0; i < a.points.size(); ++i) {
    if (!Near(a.points[i].x, b.points[i].x, l.pixels) || !Near(a.points[i].y, b.points[i].y, l.pixels)) return false;
  }
  for (size_t i = 0; i < a.widths.size(); ++i) {
    if (!Near(a.widths[i], b.widths[i], l.pixels)) return false;
  }
  for (size_t i = 0; i < a.colors.size(); ++i) {
    if (!SameColor(a.colors[i], b.colors[i])) return false;
  }
  return true;
}


// Whether any of the item can reach the screen: a turned rectangle by the circle it sweeps around
// its pivot, a line's points grown by its widest width.
bool OnScreen(const DrawItem& item, float w, float h) {
  auto touches = [&](float x0, float y0, float x1, float y1) { return x1 >= 0 && y1 >= 0 && x0 <= w && y0 <= h; };
  switch (item.kind) {
    case DrawItem::Kind::Quad: {
      const DrawQuad& q = item.quad;
      const Rect& r = q.screenRect;
      if (q.rotationDeg == 0) return touches(r.x, r.y, r.x + r.width, r.y + r.height);
      // The pivot is measured from the bottom left; the farthest corner sets the radius.
      const float px = r.x + q.pivot.x * r.width, py = r.y + (1 - q.pivot.y) * r.height;
      // Taking the larger share on either side of the pivot also holds for pivots outside 0..1. A
      // 100 x 20 quad turning about its centre reaches hypot(50, 10), about 51 pixels; about a
      // corner, hypot(100, 20), about 102.
      const float reach = std::hypot(std::max(q.pivot.x, 1 - q.pivot.x) * std::fabs(r.width),
                                     std::max(q.pivot.y, 1 - q.pivot.y) * std::fabs(r.height));
      return touches(px - reach, py - reach, px + reach, py + reach);
    }
    case DrawItem::Kind::Text: {
      const Rect& r = item.text.clipped ? item.text.clip : item.text.screenRect;
      return touches(r.x, r.y, r.x + r.width, r.y + r.height);
    }
    case DrawItem::Kind::Line: {
      float widest = 0;
      for (float width : item.line.widths) widest = std::max(widest, width);
      for (const Vec2& p : item.line.points) {
        if (touches(p.x - widest, p.y - widest, p.x + widest, p.y + widest)) return true;
      }
      return false;
    }
  }
  // A kind the switch does not handle counts as visible, and SameItem() then calls it different,
  // so the frame is presented.
  return true;
}

bool SameItem(const DrawItem& a, const DrawItem& b, const FrameLikeness& likeness) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case DrawItem::Kind::Quad: return SameQuad(a.quad, b.quad, likeness);
    case DrawItem::Kind::Text: return SameText(a.text, b.text, likeness);
    case DrawItem::Kind::Line: return SameLine(a.line, b.line, likeness);
  }
  return false;
}

}  // namespace

// Items pair up by their order among the visible ones, not by index: A, hidden, B matches A, B.
// The walk never realigns, so a visible item present in one list only makes the frames differ.
bool LooksTheSame(const DrawList& shown, const DrawList& next, int width, int height, const FrameLikeness& likeness) {
  if (!SameColor(shown.clearColor, next.clearColor)) return false;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const auto& a = shown.items;
  const auto& b = next.items;
  size_t i = 0, j = 0;
  for (;;) {
    while (i < a.size() && !OnScreen(a[i], w, h)) ++i;
    while (j < b.size() && !OnScreen(b[j], w, h)) ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (!SameItem(a[i], b[j], likeness)) return false;
    ++i;
    ++j;
  }
}

}  // namespace engine
