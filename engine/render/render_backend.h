#pragma once
// Where a frame's draw list goes: a window, a software surface, or nowhere (headless).
#include "engine/render/draw_list.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws one whole frame, cleared with the list's clear colour, `width` x `height` pixels.
  virtual void Present(const DrawList& list, int width, int height) = 0;
  // A frame that presented nothing (the screen did not change): time for housekeeping.
  virtual void Rest() {}
  // A new scene was loaded: what the next frame does not draw belongs to the screen left.
  virtual void ScreenLeft() {}
};

}  // namespace engine
