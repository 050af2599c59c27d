#pragma once
// Input as the game reads it: touches (the mouse acts as one finger), the pointer, keys and the
// two axes. The window (SDL events) or the scenario runner feeds raw events; once per frame the
// input system turns them into this frame's state.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels, origin top-left, y down
  Vec2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// Key names as the scenario runner writes them: LEFT, RIGHT, UP, DOWN, SPACE, RETURN, ESCAPE,
// LSHIFT, A..Z, 0..9. A game controller reads as keys too: PAD_LEFT, PAD_RIGHT, PAD_UP, PAD_DOWN
// (the d-pad or the left stick pushed past half way), PAD_A (south), PAD_B (east), PAD_START.
using KeyName = std::string;

class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);  // a default touch when out of range
  static const std::vector<Touch>& touches();

  static Vec2 mousePosition();
  // False until the first pointer event for finger 0 (no hover before the mouse is seen).
  static bool hasMousePosition();
  static bool GetMouseButton(int button);      // held (button 0 = left / first finger)
  static bool GetMouseButtonDown(int button);  // pressed this frame
  static bool GetMouseButtonUp(int button);    // released this frame
  // The mouse wheel this frame, in notches: y > 0 rolled away from the player (up), x > 0 to the
  // right. Zero in a frame without wheel events.
  static Vec2 mouseScrollDelta();

  static bool GetKey(const KeyName& key);
  static bool GetKeyDown(const KeyName& key);
  static bool GetKeyUp(const KeyName& key);
  static bool anyKey();  // a key or a mouse button is held
  // "Horizontal": LEFT/A = -1, RIGHT/D = +1; "Vertical": DOWN/S = -1, UP/W = +1.
  static float GetAxisRaw(const std::string& axis);
  static float GetAxis(const std::string& axis) { return GetAxisRaw(axis); }

  // Raw events, applied at the next frame's input step in the order they were fed.
  static void FeedPointerDown(int fingerId, Vec2 position);
  static void FeedPointerMove(int fingerId, Vec2 position);
  static void FeedPointerUp(int fingerId, Vec2 position);
  static void FeedKey(const KeyName& key, bool down);
  // Wheel notches, added up over the frame they land in (each axis capped at 100 an event).
  static void FeedScroll(Vec2 notches);

  // Turns the fed events into this frame's state (called by the input system each frame).
  // An event that would undo a change made earlier in the same frame (the release of a finger
  // pressed this frame, a key pressed and released together) waits, with every event after it,
  // for the next frame: a press and a release fed together still read as a press for one frame.
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine
