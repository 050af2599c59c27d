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

// Cleared items keep their buffers (text, points) for the next frame's items of the same kind,
// in the same order: a frame that draws what the last one drew fills them in place and
// allocates nothing. AddText and AddLine
// hand out such an item to fill; DropLast takes back one that turned out to draw nothing.
struct DrawList {
  std::vector<DrawItem> items;
  Color clearColor{0.05f, 0.12f, 0.2f, 1};
  void Clear() {
    // Reversed, so that the next frame's first item gets this frame's first item's buffers.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      it->quad.sprite.picture.reset();  // spare items hold no picture alive
      Spare(it->kind).push_back(std::move(*it));
    }
    items.clear();
  }
  void Add(const DrawQuad& q) { Next(DrawItem::Kind::Quad).quad = q; }
  void Add(const DrawText& t) {
    DrawText& mine = AddText();
    mine.screenRect = t.screenRect;
    mine.text.assign(t.text);  // into the kept buffer
    mine.fontSize = t.fontSize;
    mine.color = t.color;
    mine.alignment = t.alignment;
    mine.wrap = t.wrap;
    mine.bold = t.bold;
    mine.outline = t.outline;
    mine.clipped = t.clipped;
    mine.clip = t.clip;
  }
  void Add(const DrawLine& l) {
    DrawLine& mine = AddLine();
    mine.points.assign(l.points.begin(), l.points.end());
    mine.widths.assign(l.widths.begin(), l.widths.end());
    mine.colors.assign(l.colors.begin(), l.colors.end());
  }
  // A text item to fill in; its string keeps an earlier frame's buffer.
  DrawText& AddText() { return Next(DrawItem::Kind::Text).text; }
  // A line item with its three lists empty (their capacity kept).
  DrawLine& AddLine() {
    DrawLine& l = Next(DrawItem::Kind::Line).line;
    l.points.clear();
    l.widths.clear();
    l.colors.clear();
    return l;
  }
  // Copies of another list's items, after these (each into a kept buffer of its kind).
  void Append(const DrawList& other) {
    for (const DrawItem& item : other.items) {
      switch (item.kind) {
        case DrawItem::Kind::Quad: Add(item.quad); break;
        case DrawItem::Kind::Text: Add(item.text); break;
        case DrawItem::Kind::Line: Add(item.line); break;
      }
    }
  }
  void DropLast() {
    if (items.empty()) return;
    items.back().quad.sprite.picture.reset();
    Spare(items.back().kind).push_back(std::move(items.back()));
    items.pop_back();
  }

 private:
  std::vector<DrawItem>& Spare(DrawItem::Kind kind) { return spare_[static_cast<int>(kind)]; }
  DrawItem& Next(DrawItem::Kind kind) {
    std::vector<DrawItem>& spare = Spare(kind);
    if (spare.empty()) {
      DrawItem& i = items.emplace_back();
      i.kind = kind;
      return i;
    }
    DrawItem& i = items.emplace_back(std::move(spare.back()));
    spare.pop_back();
    return i;
  }
  std::vector<DrawItem> spare_[3];  // by kind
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
