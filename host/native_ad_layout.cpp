/*
 * Turns numbers and texts from an ad record into layout decisions. LayoutOf, CloseButtonColor and
 * PlaceIcon compute from their arguments alone, while ApplyCloseButton and positionAssay fetch the
 * components of an object and write the values to them. Nothing is kept between calls, so applying
 * a new record simply overwrites the previous placement.
 */
#include "host/native_ad_layout.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace deckhand {

NativeAdLayout LayoutOf(std::int32_t creativeType) {
  // Only one hundred is taken off: 104 becomes 4, a big picture, but 204 becomes 104 and falls to
  // text only. 100 itself is not above 100 and also ends as text only.
  std::int32_t v = creativeType > 100 ? creativeType - 100 : creativeType;
  switch (v) {
    case 2:
    case 3:
    case 4: return NativeAdLayout::BigPicture;
    case 6:
    case 9: return NativeAdLayout::Video;
    case 7: return NativeAdLayout::SmallPicture;
    case 8: return NativeAdLayout::ThreePictures;
    default: return NativeAdLayout::TextOnly;
  }
}

const char* LayoutName(NativeAdLayout layout) {
  switch (layout) {
    case NativeAdLayout::BigPicture: return "big picture";
    case NativeAdLayout::Video: return "video";
    case NativeAdLayout::SmallPicture: return "small picture";
    case NativeAdLayout::ThreePictures: return "three pictures";
    case NativeAdLayout::TextOnly: return "text only";
  }
  // Reached only by a value outside the enum; without a default case, compilers can warn when a
  // new layout has no name here.
  return "?";
}

engine::Color CloseButtonColor(bool isTest) {
  auto unit = [](float c) { return std::clamp(c, 0.0f, 1.0f); };
  float alpha = isTest ? 120.0f : 0.0f;
  return {unit(0), unit(255), unit(34), unit(alpha)};
}

void ApplyCloseButton(engine::GameObject* button, const VantorADConfig& config) {
  if (!button) return;
  if (auto* rect = button->GetComponent<engine::RectTransform>()) {
    rect->sizeDelta = {static_cast<float>(config.closeBtnWidth), static_cast<float>(config.closeBtnHeight)};
    // The host's y grows downwards.
    rect->SetAnchoredPosition({static_cast<float>(config.closePosX), -static_cast<float>(config.closePosY)});
  }
  if (auto* image = button->GetComponent<engine::Image>()) image->color = CloseButtonColor(config.isTest);
}

// The half size keeps the near edge, not the centre, at the requested distance, given a centred
// pivot. A 100-wide icon at "left" with 20 gets x = 50 + 20 = 70; at "right" it gets -70 from the
// right edge.
IconPlacement PlaceIcon(engine::Vec2 size, const VantorIconAd& icon, engine::Vec2 screen) {
  const float halfW = size.x / 2, halfH = size.y / 2;
  const float dx = static_cast<float>(icon.horizontal_num), dy = static_cast<float>(icon.vertical_num);
  IconPlacement p;
  if (icon.horizontal == "left") {
    p.anchor.x = 0;
    p.position.x = halfW + dx;
  } else if (icon.horizontal == "right") {
    p.anchor.x = 1;
    p.position.x = -(halfW + dx);
  } else {
    p.anchor.x = 0.5f;
    p.position.x = dx;
  }
  if (icon.vertical == "top") {
    p.anchor.y = 1;
    p.position.y = -(halfH + dy);
  } else if (icon.vertical == "bottom") {
    p.anchor.y = 0;
    p.position.y = halfH + dy;
  } else {
    p.anchor.y = 0.5f;
    p.position.y = dy;
  }
  // Limits the distance from the anchor while keeping its sign.
  auto clamp = [](float v, float limit) { return v > 0 ? std::min(v, limit) : std::max(v, -limit); };
  p.position.x = clamp(p.position.x, screen.x - halfW);
  p.position.y = clamp(p.position.y, screen.y - halfH);
  return p;
}

void positionAssay(engine::GameObject* element, const VantorIconAd& icon) {
  if (!element) return;
  auto* rect = element->GetComponent<engine::RectTransform>();
  if (!rect) return;
  // The size is read before the anchors are changed, and the position is set after them because it
  // is relative to the anchor.
  engine::Rect r = rect->rect();
  IconPlacement p = PlaceIcon({r.width, r.height}, icon,
                              {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
  rect->anchorMin = rect->anchorMax = p.anchor;
  rect->SetAnchoredPosition(p.position);
}

}  // namespace deckhand
