#pragma once
// Text: a UTF-8 label laid out in the rect. `fontSize` is in canvas units, so it scales with the
// canvas and the hierarchy like everything else; `outlineColor` with alpha 0 means no outline.
// Like every graphic it stops pointers unless `raycastTarget` is false (labels on buttons usually
// want false, so the button's own image is what the pointer finds). A fresh label is dark grey
// and aligned to its upper left until the data says otherwise.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_enum_names.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

  std::string text;
  float fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  Color outlineColor = Color::Clear();
  bool wrap = true;

  void AppendDraw(DrawList& list, const UiNode& node) const override;
  void Sign(CanvasSignature& signature) const override;
  bool MakeText(const UiNode& node, DrawText& out) const;
};

}  // namespace engine
