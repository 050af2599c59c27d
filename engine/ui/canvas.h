#pragma once
// Canvas: the root of a screen-space UI tree, and the draw source that turns it into draw items.
//
// The root canvas's rect is the screen size divided by the scale factor (from a CanvasScaler on
// the same object, else 1), in canvas units with y up, placed by the canvas object's pivot (the
// centre by default): a point (0, 0) is the screen centre. Screen pixels have the origin top-left
// and y down. A canvas below another canvas is an ordinary part of that canvas's tree.
//
// Drawing: parents before children, siblings in order, so the last sibling is on top; canvases by
// `sortingOrder` (then the one enabled last on top), all after the world. The renderer finds the
// canvases through ActiveCanvases() (or as DrawSource components). A canvas enabled between
// frames installs the EventSystem when the program has not (see EventSystem::Install).
//
// A world-space canvas (renderMode WorldSpace) lives in the world under its object instead: its
// rect is its RectTransform's size, in canvas units centred on the pivot, and one canvas unit is
// one world unit times the object's world scale (a bar 100 units wide at scale 0.02 spans two
// world units); it is drawn through the main camera, after the world's sprites and before every
// screen canvas, and ray casts reach it the same way. Rotation is not applied. Without a main
// camera it draws nothing.
//
// A screen canvas keeps the items it drew and hands the same ones over the next frame unless a value
// they are drawn from changed (canvas_signature.h): its tree, an object's activity, transform or
// rect, a graphic's settings, text, colour or tint, a group's alpha, the screen or the camera.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/setting_codecs.h"
#include "engine/render/draw_list.h"
#include "engine/ui/affine2.h"
#include "engine/ui/canvas_signature.h"

namespace engine {

class Canvas : public Component, public DrawSource {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
  // Canvases draw after the world, whose sources keep below this.
  static constexpr int kDrawOrderBase = 1000;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;

  int drawOrder() const override {
    return renderMode == RenderMode::WorldSpace ? sortingOrder : kDrawOrderBase + sortingOrder;
  }
  bool isWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
  void AppendTo(DrawList& list, int screenWidth, int screenHeight) override;
  // Walks the tree and appends what it draws now, kept items aside (AppendTo's fresh answer).
  void CollectInto(DrawList& list, int screenWidth, int screenHeight) const;
  // Times the kept items were collected again since the canvas was made.
  std::uint64_t collections() const { return collections_; }

  // No canvas above this one.
  bool isRootCanvas() const;
  float ScaleFactorFor(int screenWidth, int screenHeight) const;
  float scaleFactor() const;  // for the current Screen size
  Rect RectFor(int screenWidth, int screenHeight) const;
  Rect rect() const;  // for the current Screen size

  // Canvas units to screen pixels.
  Affine2 CanvasToScreenMap(int screenWidth, int screenHeight) const;
  static Affine2 CanvasToScreenMap(const Rect& canvasRect, float scale, int screenHeight);
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvasPoint) const;

  // Root canvases that are active and enabled, bottom first.
  static std::vector<Canvas*> ActiveCanvases();
  // The same into `out` (emptied first), keeping its capacity.
  static void ActiveCanvases(std::vector<Canvas*>& out);

  void OnEnable() override;
  void OnDisable() override;
  ~Canvas() override;

 private:
  std::uint64_t enableStamp_ = 0;
  CanvasSignature signature_;
  DrawList kept_;
  std::uint64_t collections_ = 0;
};

template <>
struct EnumNames<Canvas::RenderMode> {
  static constexpr std::pair<Canvas::RenderMode, const char*> values[] = {
      {Canvas::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"}, {Canvas::RenderMode::WorldSpace, "WorldSpace"}};
};

}  // namespace engine
