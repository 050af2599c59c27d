/*
 * Works out the screen pixels per canvas unit from the screen size and the component's settings.
 * The constant mode passes scaleFactor through; the other mode compares the screen with the
 * reference resolution on each axis and combines the two ratios. Both end in the same check of the
 * result.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
  float factor = scaleFactor;
  if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
    // A size of zero or below counts as one pixel.
    float w = static_cast<float>(std::max(screenWidth, 1)) / referenceResolution.x;
    float h = static_cast<float>(std::max(screenHeight, 1)) / referenceResolution.y;
    switch (screenMatchMode) {
      case ScreenMatchMode::MatchWidthOrHeight: {
        float match = Clamp01(matchWidthOrHeight);
        // With an 800x600 reference, a 1600x600 screen gives w = 2 and h = 1; match 0.5 averages
        // the logs 1 and 0 to 0.5, so the factor is about 1.41.
        factor = std::exp2(Lerp(std::log2(w), std::log2(h), match));
        break;
      }
      case ScreenMatchMode::Expand: factor = std::min(w, h); break;
      case ScreenMatchMode::Shrink: factor = std::max(w, h); break;
    }
  }
  return std::isfinite(factor) && factor > 0 ? factor : 1.0f;
}

DECKHAND_REGISTER_COMPONENT(CanvasScaler, Component, Setting("uiScaleMode", &CanvasScaler::uiScaleMode),
                            Setting("scaleFactor", &CanvasScaler::scaleFactor),
                            Setting("referenceResolution", &CanvasScaler::referenceResolution),
                            Setting("screenMatchMode", &CanvasScaler::screenMatchMode),
                            Setting("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight),
                            Setting("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit));

}  // namespace engine
