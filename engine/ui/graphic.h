#pragma once
// Graphic: the base of what a canvas draws and the UI ray cast hits (images, texts). Its drawn
// colour is `color` times the tint a selectable (a button) puts on it, with the alpha of the
// CanvasGroups above multiplied in. A graphic with `raycastTarget` false never stops a pointer.
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/affine2.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class CanvasSignature;
class RectTransform;
struct UiNode;

// Where a local rect lands on screen: an upright box around the same centre with the rect's
// on-screen size, turned by `rotationDeg` (clockwise on the y-down screen) and mirrored as the
// hierarchy's scales say.
struct ScreenPlacement {
  Rect box;  // x, y top-left, unturned
  float rotationDeg = 0;
  bool flipX = false;
  Vec2 pixelsPerUnit;  // screen pixels per local unit along the rect's own x and y

  static ScreenPlacement Of(const Affine2& toScreen, const Rect& local);
};

class Graphic : public UIBehaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // A multiplier kept apart from `color`, so transitions never overwrite what the data set.
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }

  RectTransform* rectTransform() const;
  // color x tint, with the groups' alpha.
  Color DrawColor(float groupAlpha) const;

  virtual void AppendDraw(DrawList& list, const UiNode& node) const = 0;
  // Puts into `signature` every value of this graphic that AppendDraw draws from (beyond the
  // node's placement, alpha and clip): an override calls this first, then adds its own.
  virtual void Sign(CanvasSignature& signature) const;
  // Whether a point in local units hits this graphic, given its rect.
  virtual bool HitLocal(Vec2 local, const Rect& rect) const { return rect.Contains(local); }

 protected:
  // Crops an upright quad to a mask clip; false when nothing of it is left to draw.
  static bool ClipQuad(DrawQuad& quad, const Rect& clip);

 private:
  Color tint_ = Color::White();
};

}  // namespace engine
