#pragma once
// Image: a sprite stretched over the rect, or a plain coloured rectangle when there is no sprite
// (with `cornerRadius` in canvas units for rounded frames).
//
// `type` (in data "imageType", as "type" names the component): Simple draws the sprite whole;
// Sliced keeps the sprite's nine-slice borders at their size; Filled draws the part `fillAmount`
// (0..1) says, by `fillMethod`: Horizontal from the left, Vertical from the bottom, Radial360
// (the default) clockwise from the bottom. `fillAmount` only matters for Filled images.
// `preserveAspect` fits a Simple or Filled sprite inside the rect unstretched, placed by the pivot.
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_enum_names.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };

  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  bool preserveAspect = false;
  float cornerRadius = 0;
  float pixelsPerUnitMultiplier = 1;  // Sliced: larger draws the borders thinner

  void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

  void AppendDraw(DrawList& list, const UiNode& node) const override;
  void Sign(CanvasSignature& signature) const override;
  // The quad this image would draw for a node, or false when it draws nothing there.
  bool MakeQuad(const UiNode& node, DrawQuad& quad) const;
};

template <>
struct EnumNames<Image::Type> {
  static constexpr std::pair<Image::Type, const char*> values[] = {
      {Image::Type::Simple, "Simple"}, {Image::Type::Sliced, "Sliced"}, {Image::Type::Filled, "Filled"}};
};

}  // namespace engine
