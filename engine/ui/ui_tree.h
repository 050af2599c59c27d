#pragma once
// Walks a root canvas's tree in draw order (parents before children, siblings in order) and
// hands each active object over with what it inherits: its placement on screen, the product of
// the alpha groups above, whether they allow interaction and ray casts, and any clip of a
// RectMask2D above. Drawing and the UI ray cast both walk through here, so they always agree.
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/affine2.h"

namespace engine {

class Canvas;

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
};

class UiTree {
 public:
  using Visitor = std::function<void(const UiNode&)>;
  static void Walk(const Canvas& root, int screenWidth, int screenHeight, const Visitor& visit);
  // The screen-pixel box (x, y top-left) around a node's rect.
  static Rect ScreenBox(const Affine2& toScreen, const Rect& local);
  static Rect Intersect(const Rect& a, const Rect& b);
};

}  // namespace engine
