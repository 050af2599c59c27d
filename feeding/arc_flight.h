#pragma once
// The arched path that meat chunks and money bags fly: a quadratic curve from `startPos` to
// `targetPos` whose middle control point lies 2 units above the midpoint of the two, flown in
// `moveDuration` seconds. The top of the arc is therefore 1 unit above the midpoint.
#include "engine/core/math.h"

namespace deckhand {

struct ArcFlight {
  static constexpr float kLift = 2.0f;

  engine::Vec3 controlPoint;
  float moveDuration = 1.0f;
  float elapsedTime = 0;
  engine::Vec3 startPos;
  engine::Vec3 targetPos;

  void Begin(engine::Vec3 start, engine::Vec3 end) {
    controlPoint = (start + end) / 2 + engine::Vec3{0, kLift, 0};
    elapsedTime = 0;
    startPos = start;
    targetPos = end;
  }
  // 0 at the start, 1 on landing; a duration of 0 or less lands at once.
  float Progress() const { return moveDuration > 0 ? engine::Clamp01(elapsedTime / moveDuration) : 1.0f; }
  engine::Vec3 PointAt(float t) const {
    float u = 1 - t;
    return startPos * (u * u) + controlPoint * (2 * t * u) + targetPos * (t * t);
  }
};

}  // namespace deckhand
