/*
 * Turns a label into one text item of the draw list and feeds its settings to the canvas
 * signature. AppendDraw opens an item, MakeText fills it or refuses, and a refused item is dropped
 * again. MakeText makes all its checks before it writes the first field.
 */
#include "engine/ui/text.h"

#include "engine/core/registry.h"
#include "engine/ui/canvas_signature.h"
#include "engine/ui/ui_tree.h"

namespace engine {

bool Text::MakeText(const UiNode& node, DrawText& out) const {
  if (text.empty()) return false;
  Color c = DrawColor(node.alpha);
  Color outline = outlineColor;
  outline.a *= Clamp01(node.alpha) * tint().a;
  if (c.a <= 0 && outline.a <= 0) return false;
  // Text is drawn upright; a turned label keeps its centre and size.
  ScreenPlacement p = ScreenPlacement::Of(node.toScreen, node.rect);
  // Canvas units become pixels by the vertical scale: a font size of 14 at 2 pixels a unit gives
  // 28.
  float size = fontSize * p.pixelsPerUnit.y;
  if (p.box.width <= 0 || p.box.height <= 0 || size <= 0) return false;
  if (node.clipped) {
    Rect kept = UiTree::Intersect(p.box, node.clip);
    if (kept.width <= 0 || kept.height <= 0) return false;
  }
  out.screenRect = p.box;
  out.text.assign(text);
  out.fontSize = size;
  out.color = c;
  out.alignment = alignment;
  out.wrap = wrap;
  out.bold = bold;
  out.outline = outline;
  out.clipped = node.clipped;
  // Written even when unclipped, so a reused item keeps no clip from an earlier use.
  out.clip = node.clipped ? node.clip : Rect{};
  return true;
}

void Text::AppendDraw(DrawList& list, const UiNode& node) const {
  // Filled in place: the item's string keeps its buffer from frame to frame.
  if (!MakeText(node, list.AddText())) list.DropLast();
}

void Text::Sign(CanvasSignature& s) const {
  // A field that MakeText reads must be put in here too, or changing it would leave the signature
  // the same.
  Graphic::Sign(s);
  s.Put(text);
  s.Put(fontSize);
  s.Put(static_cast<int>(alignment));
  s.Put(bold);
  s.Put(outlineColor);
  s.Put(wrap);
}

DECKHAND_REGISTER_COMPONENT(Text, Graphic, Setting("text", &Text::text), Setting("fontSize", &Text::fontSize),
                            Setting("alignment", &Text::alignment), Setting("bold", &Text::bold),
                            Setting("outlineColor", &Text::outlineColor), Setting("wrap", &Text::wrap));

}  // namespace engine
