#pragma once
// RectTransform: a UI object's rectangle, laid out inside its parent's rectangle.
//
// Units are canvas units, y up. The anchors are fractions of the parent's rect; when they meet the
// object has the size `sizeDelta`, when they spread it stretches with the parent and `sizeDelta`
// is what it adds to the anchored span. The anchored position is the pivot's offset from the
// anchor reference point, and it is the transform's localPosition (x, y): there is one source of
// truth, so code moving the transform moves the rect. Local scale and z rotation act around the
// pivot and through the hierarchy.
//
// Data: "anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition", or the edges
// "offsetMin" (left, bottom) and "offsetMax" (right, top) instead of size and position; when one
// edge pair is given the other defaults to [0, 0], and edges keep their place whatever the pivot.
// Giving edges together with sizeDelta or anchoredPosition in one definition is an error. The
// object's "position" is applied before its components, so "anchoredPosition" wins over it; a
// template instance's "position" or "settings" override comes later and wins over the template's.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/affine2.h"

namespace engine {

class Canvas;
class LoadContext;

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{0, 0};  // data gives the size of point-anchored rects; stretched ones fill their anchors

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);  // keeps the transform's z
  // The lower-left and upper-right corners relative to the anchors. Setting one keeps the other.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 value);
  void SetOffsetMax(Vec2 value);
  // Makes the rect `size` long along the axis with the anchors as they are, around the pivot.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rect in local units, with the pivot at the origin.
  Rect rect() const;
  // Local units to the root canvas's units (identity for the root canvas itself).
  Affine2 LocalToCanvas() const;
  // Local units to screen pixels (origin top-left, y down).
  Affine2 LocalToScreen() const;
  // Corners in the root canvas's units: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 corners[4]) const;
  // The screen-pixel box around the rect: x, y are its top-left corner, y down (as DrawQuad).
  Rect ScreenRect() const;
  // The screen point in this rect's local units; false when the rect is collapsed (zero scale).
  bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  // The canvas nearest the hierarchy root above (or on) this object; null when there is none.
  Canvas* rootCanvas() const;

  // The layout of any transform of a UI tree. An object without a RectTransform lays out as a
  // point at its parent's centre (anchors and pivot at the middle, no size).
  struct Layout {
    Affine2 toCanvas;  // local units to root canvas units
    Rect rect;         // local units, pivot at the origin
  };
  static Layout LayoutOf(const Transform& t);
  static Rect RectIn(const Transform& t, const Rect& parentRect);
  static Affine2 ToParent(const Transform& t, const Rect& parentRect);

 private:
  friend struct RectTransformData;
  // Which layout keys the definition being read has set, to keep edges independent of key order.
  struct DataRead {
    const LoadContext* ctx = nullptr;
    std::string objectPath;
    unsigned keys = 0;
    Vec2 offsetMin, offsetMax;
  };
  DataRead dataRead_;
};

}  // namespace engine
