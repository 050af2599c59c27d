/*
 * Turns an image's settings and its node in the UI tree into at most one quad for the draw list.
 * MakeQuad settles colour and fill first, fits the rect in local units, maps it to the screen and
 * clips it at the end; AppendDraw adds the quad if one came out. Sign hashes the settings MakeQuad
 * reads, so a new setting that affects the quad has to be added there too.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_signature.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// Shrinks one side of the rect and shares the spare room out by the pivot. A 200x100 sprite in a
// 100x100 rect gets height 50, and pivot.y 0.5 raises y by 25. Empty sizes return the rect as it
// is, which also avoids dividing by zero.
Rect FitAspect(const Rect& r, const Sprite& sprite, Vec2 pivot) {
  if (sprite.rect.width <= 0 || sprite.rect.height <= 0 || r.width <= 0 || r.height <= 0) return r;
  float spriteRatio = sprite.rect.width / sprite.rect.height;
  float rectRatio = r.width / r.height;
  Rect out = r;
  if (spriteRatio > rectRatio) {
    out.height = r.width / spriteRatio;
    out.y += (r.height - out.height) * pivot.y;
  } else {
    out.width = r.height * spriteRatio;
    out.x += (r.width - out.width) * pivot.x;
  }
  return out;
}

// The nearest scaler wins, starting at the object itself; with none up the hierarchy, the result
// equals CanvasScaler's own default.
float ReferencePixelsPerUnit(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (auto* scaler = t->gameObject().GetComponent<CanvasScaler>()) return scaler->referencePixelsPerUnit;
  }
  return 100;
}

}  // namespace

bool Image::MakeQuad(const UiNode& node, DrawQuad& q) const {
  Color c = DrawColor(node.alpha);
  if (c.a <= 0) return false;
  if (type == Type::Filled && fillAmount <= 0) return false;
  Rect local = node.rect;
  if (preserveAspect && sprite && type != Type::Sliced) {
    const RectTransform* rt = rectTransform();
    local = FitAspect(local, sprite, rt ? rt->pivot : Vec2{0.5f, 0.5f});
  }
  ScreenPlacement p = ScreenPlacement::Of(node.toScreen, local);
  if (p.box.width <= 0 || p.box.height <= 0) return false;
  q.screenRect = p.box;
  q.color = c;
  q.sprite = sprite;
  q.rotationDeg = p.rotationDeg;
  q.pivot = {0.5f, 0.5f};
  q.flipX = p.flipX;
  // Rounded corners apply to plain rectangles; under uneven scaling the smaller axis sets the
  // radius.
  q.cornerRadius = sprite ? 0 : cornerRadius * std::min(p.pixelsPerUnit.x, p.pixelsPerUnit.y);
  if (type == Type::Sliced && sprite) {
    q.sliced = true;
    // With reference 100, sprite.pixelsPerUnit 100 and multiplier 2, a border pixel is 0.5 canvas
    // units, or 1.5 screen pixels at scale 3. The floor of 1e-3 keeps a zero multiplier from
    // dividing by zero.
    float spriteUnitsPerPixel = ReferencePixelsPerUnit(gameObject()) / (sprite.pixelsPerUnit * std::max(pixelsPerUnitMultiplier, 1e-3f));
    q.borderScale = std::min(p.pixelsPerUnit.x, p.pixelsPerUnit.y) * spriteUnitsPerPixel;
  }
  if (type == Type::Filled) {
    q.fillAmount = Clamp01(fillAmount);
    q.fillMethod = fillMethod;
  }
  // Clipping comes last because ClipQuad reads the turn, fill, slicing and corner radius set above
  // to decide whether it can crop.
  if (node.clipped && !ClipQuad(q, node.clip)) return false;
  return true;
}

void Image::AppendDraw(DrawList& list, const UiNode& node) const {
  DrawQuad q;
  if (MakeQuad(node, q)) list.Add(q);
}

void Image::Sign(CanvasSignature& s) const {
  Graphic::Sign(s);
  s.Put(sprite.picture.get());
  s.Put(sprite.rect);
  s.Put(sprite.pivot);
  s.Put(sprite.pixelsPerUnit);
  // The Rect merely carries the four border widths into the hash; it describes no area.
  s.Put(Rect{sprite.borderLeft, sprite.borderBottom, sprite.borderRight, sprite.borderTop});
  s.Put(static_cast<int>(type));
  s.Put(static_cast<int>(fillMethod));
  s.Put(fillAmount);
  s.Put(preserveAspect);
  s.Put(cornerRadius);
  s.Put(pixelsPerUnitMultiplier);
}

DECKHAND_REGISTER_COMPONENT(Image, Graphic, Setting("sprite", &Image::sprite), Setting("imageType", &Image::type),
                            Setting("fillMethod", &Image::fillMethod), Setting("fillAmount", &Image::fillAmount),
                            Setting("preserveAspect", &Image::preserveAspect),
                            Setting("cornerRadius", &Image::cornerRadius),
                            Setting("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier));

}  // namespace engine
