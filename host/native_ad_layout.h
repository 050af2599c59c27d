#pragma once
// What the two native ad views share: the layout a creativeType asks for, the close button's
// size, place and tint, the icon ad's placement on the screen, and the picture downloads.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "host/vantor_navite_ad_data.h"

namespace deckhand {

// The commands a view reports with, each with the shown ad's id.
struct NativeAdCommands {
  const char* show;
  const char* click;
  const char* download;
  const char* close;
};
inline constexpr NativeAdCommands kFullAdCommands{"reportAdShow", "reportAdClick", "startDownload", "reportAdclose"};
inline constexpr NativeAdCommands kIconAdCommands{"icon_reportAdShow", "icon_reportAdClick", "icon_startDownload",
                                                  "icon_reportAdclose"};

enum class NativeAdLayout { BigPicture, Video, SmallPicture, ThreePictures, TextOnly };

// 2, 3, 4 a big picture; 6, 9 a video frame; 7 a small picture; 8 three pictures; anything else
// (5 included) text only. A value of 100 + v is laid out as v.
NativeAdLayout LayoutOf(std::int32_t creativeType);
const char* LayoutName(NativeAdLayout layout);

// The close button's hit area: (0, 255, 34, a) on the 0-to-1 scale, saturated: opaque cyan for a
// test ad (a = 120), fully clear otherwise (a = 0).
engine::Color CloseButtonColor(bool isTest);
// Size (closeBtnWidth, closeBtnHeight), anchored position (closePosX, -closePosY), and the colour
// on the object's image.
void ApplyCloseButton(engine::GameObject* button, const VantorADConfig& config);

// Where `positionAssay` puts an element of `size` for the icon record, on a screen of `screen`
// pixels: the anchor (both minimum and maximum) and the clamped anchored position.
struct IconPlacement {
  engine::Vec2 anchor;
  engine::Vec2 position;
};
IconPlacement PlaceIcon(engine::Vec2 size, const VantorIconAd& icon, engine::Vec2 screen);
// Applies PlaceIcon to the element's rect transform with the current screen size.
void positionAssay(engine::GameObject* element, const VantorIconAd& icon);

}  // namespace deckhand
