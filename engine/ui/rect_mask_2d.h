#pragma once
// RectMask2D: shows the UI below this object only inside this object's rect, and lets the UI ray
// cast hit it only there. Quads that are not turned are cropped exactly (plain and simple-sprite
// ones; others are kept whole while any part shows); text lines are cut to the mask.
#include "engine/core/component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
