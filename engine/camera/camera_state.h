#pragma once
// What a camera shows: the centre of the view and its orthographic half height.
#include "engine/core/math.h"

namespace engine {

struct CameraState {
  Vec2 position;
  float orthographicSize = 5;

  static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
    return {a.position + (b.position - a.position) * t, engine::Lerp(a.orthographicSize, b.orthographicSize, t)};
  }
};

}  // namespace engine
