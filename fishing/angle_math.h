#pragma once
// Turning by a limited step, as the hook and the fish do every frame: angles in degrees about the
// axis through the screen.
#include <cmath>

#include "engine/core/math.h"

namespace deckhand {

inline constexpr float kRadToDeg = 57.29578f;

// The shortest signed turn from `current` to `target`, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float delta = std::fmod(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta <= -180.0f) delta += 360.0f;
  return delta;
}

// `current` turned towards `target` by at most `maxDelta` degrees.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (std::fabs(delta) <= maxDelta) return current + delta;
  return current + (delta > 0 ? maxDelta : -maxDelta);
}

// The heading that points a body's up axis along `direction`.
inline float UpAxisAngle(engine::Vec2 direction) { return std::atan2(direction.y, direction.x) * kRadToDeg - 90.0f; }

// An angle read in [0, 360).
inline float Angle360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

}  // namespace deckhand
