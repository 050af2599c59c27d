#pragma once
// CanvasScaler: how big one canvas unit is in screen pixels, on the root canvas's object.
//
// ConstantPixelSize: `scaleFactor` as set. ScaleWithScreenSize: the layout is made for
// `referenceResolution`; with MatchWidthOrHeight the factor blends the width ratio (match 0) and
// the height ratio (match 1) on a log scale, so that halfway between is the geometric mean;
// Expand keeps the whole reference visible, Shrink fills the screen with it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/setting_codecs.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vec2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  float referencePixelsPerUnit = 100;  // sprite pixels per canvas unit at factor 1

  // Always positive and finite; a degenerate setting falls back to 1.
  float ScaleFactorFor(int screenWidth, int screenHeight) const;
};

template <>
struct EnumNames<CanvasScaler::ScaleMode> {
  static constexpr std::pair<CanvasScaler::ScaleMode, const char*> values[] = {
      {CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};

template <>
struct EnumNames<CanvasScaler::ScreenMatchMode> {
  static constexpr std::pair<CanvasScaler::ScreenMatchMode, const char*> values[] = {
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
      {CanvasScaler::ScreenMatchMode::Expand, "Expand"},
      {CanvasScaler::ScreenMatchMode::Shrink, "Shrink"}};
};

}  // namespace engine
