#pragma once
// The result of a ray or shape cast. Reads false when nothing was hit. The collider pointer is
// valid for the rest of the frame; keep a Handle to hold on to it longer.
#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;     // where the cast met the collider (the origin when it started inside)
  Vec2 normal;    // the surface normal there, pointing back at the cast
  float distance = 0;
  float fraction = 0;  // of the cast's length

  explicit operator bool() const { return collider != nullptr; }
  Rigidbody2D* rigidbody() const;
  Transform* transform() const;
};

}  // namespace engine
