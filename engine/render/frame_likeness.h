#pragma once
// Whether a new frame would look the same on screen as the one shown: the renderer presents a
// frame only when it would not. Same items in the same order, the same pictures, texts and
// settings; positions and sizes within half a pixel of the shown frame, colours the same in
// 8-bit channels, rotations within a tenth of a degree, fills within 1/512. Slow motion below
// those steps builds up against the frame last shown, so a cloud drifting two pixels a second is
// presented about four times a second, each time half a pixel on. Items wholly off a
// `width` x `height` screen are passed over: a fish swimming below the view changes nothing.
#include "engine/render/draw_list.h"

namespace engine {

struct FrameLikeness {
  float pixels = 0.5f;
  float degrees = 0.1f;
  float fill = 1.0f / 512;
};

bool LooksTheSame(const DrawList& shown, const DrawList& next, int width, int height,
                  const FrameLikeness& likeness = {});

}  // namespace engine
