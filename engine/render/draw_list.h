#pragma once
// What a frame draws, in order, in screen pixels (origin top-left, y down). The world renderer
// and the UI canvases append to it; a backend (SDL window, software surface, null) draws it.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct DrawQuad {
  Rect screenRect;          // x, y = top-left corner in pixels, y down
  Color color;              // multiplied with the sprite; a plain rectangle when no sprite
  Sprite sprite;            // optional
  bool sliced = false;      // draw the sprite as nine-slice
  float borderScale = 1;    // pixels per sprite pixel for the slices
  float rotationDeg = 0;    // around the pivot, clockwise on screen
  Vec2 pivot{0.5f, 0.5f};   // normalised inside screenRect, (0, 0) bottom left, as sprite and rect pivots
  bool flipX = false, flipY = false;
  float fillAmount = 1;     // < 1 crops the quad by `fillMethod`: from the left, from the bottom,
                            // or clockwise from the bottom around the centre
  FillMethod fillMethod = FillMethod::Horizontal;
  float cornerRadius = 0;   // rounded plain rectangles (no sprite)
};

struct DrawText {
  Rect screenRect;
  std::string text;  // UTF-8, '\n' breaks lines
  float fontSize = 24;  // pixels
  Color color;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool bold = false;
  Color outline = Color::Clear();  // alpha 0: no outline
  bool clipped = false;  // lines are cut to `clip` (screen pixels), as inside a mask
  Rect clip;
};

struct DrawLine {
  std::vector<Vec2> points;    // screen pixels
  std::vector<float> widths;   // per point, pixels
  std::vector<Color> colors;   // per point
};

struct DrawItem {
  enum class Kind { Quad, Text, Line } kind = Kind::Quad;
  DrawQuad quad;
  DrawText text;
  DrawLine line;
};

struct DrawList {
  std::vector<DrawItem> items;
  Color clearColor{0.05f, 0.12f, 0.2f, 1};
  void Clear() { items.clear(); }
  void Add(DrawQuad q) {
    DrawItem& i = items.emplace_back();
    i.kind = DrawItem::Kind::Quad;
    i.quad = std::move(q);
  }
  void Add(DrawText t) {
    DrawItem& i = items.emplace_back();
    i.kind = DrawItem::Kind::Text;
    i.text = std::move(t);
  }
  void Add(DrawLine l) {
    DrawItem& i = items.emplace_back();
    i.kind = DrawItem::Kind::Line;
    i.line = std::move(l);
  }
};

// Anything that draws: the world renderer (sprites, lines through the main camera) and each UI
// canvas. Sources are drawn by ascending `order`; canvases come after the world.
class DrawSource {
 public:
  virtual ~DrawSource() = default;
  virtual int drawOrder() const = 0;
  virtual void AppendTo(DrawList& list, int screenWidth, int screenHeight) = 0;
};

}  // namespace engine
