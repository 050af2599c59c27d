#pragma once
// Keeps a virtual camera's view rectangle inside the bounds of a 2D collider (in the game's
// scenes, the collider of the object "CameraBounds"). A view larger than the bounds along an axis
// is centred on them along that axis. Without a shape nothing is confined.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D;

class CameraConfiner2D : public Component {
 public:
  Handle<Collider2D> boundingShape2D;

  // The nearest centre to `centre` whose view (half height `orthographicSize`, width by
  // `aspect`) lies inside the shape's bounds.
  Vec2 Confine(Vec2 centre, float orthographicSize, float aspect) const;
};

}  // namespace engine
