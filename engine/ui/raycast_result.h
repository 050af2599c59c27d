#pragma once
// One hit of the UI ray cast at a screen point.
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Graphic;
class Canvas;

struct RaycastResult {
  Handle<GameObject> gameObject;  // the graphic's object
  Handle<Graphic> graphic;
  Handle<Canvas> canvas;  // the root canvas it was found under
  int sortingOrder = 0;
  int depth = 0;  // draw position within its canvas; larger is drawn later (on top)
  Vec2 screenPosition;

  bool IsValid() const { return gameObject.Get() != nullptr; }
};

}  // namespace engine
