#pragma once
// What a pointer event tells its handler. One record per pointer (finger id; 0 is also the
// mouse), kept by the EventSystem and updated every frame.
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/raycast_result.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;       // screen pixels, origin top-left, y down
  Vec2 delta;          // since the last frame
  Vec2 pressPosition;  // where the current press began
  Vec2 scrollDelta;    // wheel notches this frame (Input::mouseScrollDelta), for OnScroll

  Handle<GameObject> pointerEnter;     // the object receiving hover events
  Handle<GameObject> pointerPress;     // the object that got the down (it gets the up)
  Handle<GameObject> rawPointerPress;  // what the ray hit at the press
  Handle<GameObject> pointerDrag;      // the object receiving drag events
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  bool pressed = false;           // the pointer is held
  bool eligibleForClick = false;  // a release now would still be a click
  bool dragging = false;          // moved past the drag threshold while held
  bool dragStarted = false;       // this Drag is the first of its press
};

}  // namespace engine
