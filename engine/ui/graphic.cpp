/*
 * Works out where a UI element lands on the screen, what colour it draws in and how a mask crops
 * it. A drawing subclass such as Image takes its box, turn and mirror from ScreenPlacement::Of and
 * its colour from DrawColor, then passes the finished quad to ClipQuad. Sign hashes the enabled
 * flag and both colour factors, so changing them makes a screen canvas collect its items again.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas_signature.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"

namespace engine {

ScreenPlacement ScreenPlacement::Of(const Affine2& m, const Rect& local) {
  ScreenPlacement p;
  Vec2 ax = m.ApplyVector({1, 0});
  Vec2 ay = m.ApplyVector({0, 1});
  p.pixelsPerUnit = {ax.Length(), ay.Length()};
  // The screen is y-down, so an unmirrored frame has a negative determinant there.
  p.flipX = m.Determinant() > 0;
  // flipX carries the mirror, so the angle comes from the reversed x axis: a mirrored ax of (-2,
  // 0) gives dir (2, 0), no turn rather than a half turn.
  Vec2 dir = p.flipX ? -ax : ax;
  p.rotationDeg = (dir.x == 0 && dir.y == 0) ? 0 : std::atan2(dir.y, dir.x) / kDegToRad;
  // ClipQuad compares the angle with exactly 0, so rounding noise must not make an upright quad
  // count as turned.
  if (std::fabs(p.rotationDeg) < 1e-4f) p.rotationDeg = 0;
  Vec2 centre = m.Apply(local.Center());
  float w = local.width * p.pixelsPerUnit.x, h = local.height * p.pixelsPerUnit.y;
  p.box = {centre.x - w / 2, centre.y - h / 2, w, h};
  return p;
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::DrawColor(float groupAlpha) const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * Clamp01(groupAlpha)};
}

void Graphic::Sign(CanvasSignature& s) const {
  s.Put(enabled());
  s.Put(color);
  s.Put(tint_);
}

bool Graphic::ClipQuad(DrawQuad& q, const Rect& clip) {
  Rect r = q.screenRect;
  Rect kept = UiTree::Intersect(r, clip);
  if (kept.width <= 0 || kept.height <= 0) return false;
  if (kept.width == r.width && kept.height == r.height) return true;
  // Only upright, whole, square-cornered, unsliced quads can be cut exactly; the rest show whole while they overlap.
  bool exact = q.rotationDeg == 0 && q.fillAmount >= 1 && !q.sliced && q.cornerRadius <= 0;
  if (!exact) return true;
  if (q.sprite) {
    Rect& s = q.sprite.rect;
    // Cut the sprite in proportion: 32 sprite pixels over a 64 pixel box give fx 0.5, so losing 16
    // on the left moves s.x by 8 and leaves 24. A flipped quad shows its sprite's right edge on
    // the left, hence the swaps.
    float fx = s.width / r.width, fy = s.height / r.height;
    float left = kept.x - r.x, right = (r.x + r.width) - (kept.x + kept.width);
    float top = kept.y - r.y, bottom = (r.y + r.height) - (kept.y + kept.height);
    if (q.flipX) std::swap(left, right);
    if (q.flipY) std::swap(top, bottom);
    s = {s.x + left * fx, s.y + top * fy, s.width - (left + right) * fx, s.height - (top + bottom) * fy};
  }
  q.screenRect = kept;
  return true;
}

DECKHAND_REGISTER_COMPONENT(Graphic, Component, Setting("color", &Graphic::color),
                            Setting("raycastTarget", &Graphic::raycastTarget));

}  // namespace engine
