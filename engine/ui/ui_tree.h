#pragma once
// Walks a root canvas's tree in draw order (parents before children, siblings in order) and
// hands each active object over with what it inherits: its placement on screen, the product of
// the alpha groups above, whether they allow interaction and ray casts, and any clip of a
// RectMask2D above. Drawing and the UI ray cast both walk through here, so they always agree.
// A walk allocates nothing once warm: the components are sorted out by their registered type
// (no casts), the children are read in place, and the visitor is called through a reference.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/affine2.h"

namespace engine {

class Canvas;
class CanvasSignature;
class Graphic;

struct UiNode {
  GameObject* object = nullptr;
  Affine2 toCanvas;     // local units to root canvas units
  Affine2 toScreen;     // local units to screen pixels
  Rect rect;            // local units, pivot at the origin
  float alpha = 1;      // product of the CanvasGroup alphas above and on the object
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;  // inside a RectMask2D: only `clip` shows
  Rect clip;             // screen pixels, x, y top-left
  int depth = 0;         // position in draw order within the canvas
  // The object's graphics in component order, enabled or not; valid during the visit.
  Graphic* const* graphics = nullptr;
  int graphicCount = 0;
};

class UiTree {
 public:
  // Any callable taking a `const UiNode&`, called in place (it lives as long as the walk).
  class Visitor {
   public:
    template <typename F>
    Visitor(const F& f)  // NOLINT: taken implicitly, as a std::function would be
        : target_(&f), call_([](const void* t, const UiNode& n) { (*static_cast<const F*>(t))(n); }) {}
    void operator()(const UiNode& node) const { call_(target_, node); }

   private:
    const void* target_;
    void (*call_)(const void*, const UiNode&);
  };
  // Children may be reordered or added by a visitor: each is read from the live list by index.
  static void Walk(const Canvas& root, int screenWidth, int screenHeight, Visitor visit);
  // Reads into `signature` every value a Walk and the graphics it visits draw from, in the same
  // order; true when they are what they were at the last Sign.
  static bool Sign(const Canvas& root, int screenWidth, int screenHeight, CanvasSignature& signature);
  // The screen-pixel box (x, y top-left) around a node's rect.
  static Rect ScreenBox(const Affine2& toScreen, const Rect& local);
  static Rect Intersect(const Rect& a, const Rect& b);
};

}  // namespace engine
