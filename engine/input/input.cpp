/*
 * Raw pointer, key and wheel events wait in one queue until BeginFrame turns them into the state
 * that the Get functions and properties read. Feeding only appends, so a query keeps its answer
 * between two BeginFrame calls unless Reset intervenes. BeginFrame first clears what lasted one
 * frame, then hands events to Apply in order until one is refused, and finally rebuilds the touch
 * list from the fingers. The state sits in a single InputState reached through S(), with no lock,
 * so feeding, BeginFrame and queries belong on one thread.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <vector>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"

namespace engine {
namespace {

// Outside input is capped: a stalled game must not hoard events without bound.
constexpr size_t kMaxQueuedEvents = 4096;

// One shape serves every kind: Scroll carries its notches in `position`, and `key` and `down`
// matter for Key alone. The Push calls fill it by position, so the field order must not change.
struct FedEvent {
  enum class Kind { Down, Move, Up, Key, Scroll } kind;
  int finger = 0;
  Vec2 position;
  KeyName key;
  bool down = false;
};

// `began` and `ended` are never both set, because Apply holds back a release while `began` is
// true. An ended finger stays listed until the next BeginFrame.
struct Finger {
  Touch touch;
  Vec2 previous;  // position at the start of this frame
  bool began = false;
  bool ended = false;
};

struct KeyState {
  bool held = false;
  bool pressed = false;   // this frame
  bool released = false;  // this frame
};

struct InputState {
  std::vector<FedEvent> queue;  // a vector, not a deque: fed and drained every frame without allocating
  std::vector<Finger> fingers;  // in the order they touched down
  std::vector<Touch> touches;   // this frame's view of `fingers`
  std::map<KeyName, KeyState> keys;
  Vec2 mouse;
  bool hasMouse = false;
  Vec2 scroll;  // this frame's wheel
  bool overflowReported = false;
  std::set<std::string> unknownAxes;
};

InputState& S() {
  static InputState s;
  return s;
}

KeyName Normalized(const KeyName& key) {
  // Fed keys and queried keys both pass through here, so "space" and "SPACE" share one entry.
  KeyName k = key;
  std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::toupper(c); });
  return k;
}

// The pointer goes into the `fingers` vector, so adding or erasing a finger invalidates it.
Finger* FindFinger(int id) {
  for (Finger& f : S().fingers) {
    if (f.touch.fingerId == id) return &f;
  }
  return nullptr;
}

void Push(FedEvent e) {
  InputState& s = S();
  if (s.queue.size() >= kMaxQueuedEvents) {
    if (!s.overflowReported) Log::Warning("input: too many events waiting for a frame; dropping the newest");
    s.overflowReported = true;
    return;
  }
  s.queue.push_back(std::move(e));
}

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void PushPointer(FedEvent::Kind kind, int finger, Vec2 position) {
  if (!Finite(position)) {
    Log::Warning("input: pointer event with a position that is not a number, ignored");
    return;
  }
  Push({kind, finger, position, {}, false});
}

// Applies one event; false when it must wait for the next frame.
bool Apply(const FedEvent& e) {
  // Each refusal below comes before any change to the state, since the same event is applied again
  // next frame.
  InputState& s = S();
  if (e.kind == FedEvent::Kind::Scroll) {
    s.scroll = s.scroll + e.position;
    return true;
  }
  if (e.kind == FedEvent::Kind::Key) {
    KeyState& k = s.keys[e.key];
    if (e.down) {
      if (k.released) return false;
      // Repeated downs of a held key change nothing, so `pressed` marks the first one only.
      if (!k.held) {
        k.held = true;
        k.pressed = true;
      }
    } else {
      if (k.pressed) return false;
      if (k.held) {
        k.held = false;
        k.released = true;
      }
    }
    return true;
  }
  Finger* f = FindFinger(e.finger);
  switch (e.kind) {
    case FedEvent::Kind::Down:
      // The old touch must be reported as Ended first; BeginFrame then erases it, and this press
      // starts a new one.
      if (f && f->ended) return false;
      if (f) {
        f->touch.position = e.position;  // a second press of a held finger is a move
      } else {
        Finger n;
        n.touch.fingerId = e.finger;
        n.touch.position = e.position;
        n.previous = e.position;
        n.began = true;
        s.fingers.push_back(n);
      }
      break;
    case FedEvent::Kind::Move:
      if (f && !f->ended) f->touch.position = e.position;
      break;
    case FedEvent::Kind::Up:
      if (f && f->began) return false;
      if (f && !f->ended) {
        f->touch.position = e.position;
        f->ended = true;
      }
      break;
    case FedEvent::Kind::Key:
    case FedEvent::Kind::Scroll: break;
  }
  // This runs even when no such finger is down, which is how a move without a press still updates
  // the pointer for hovering.
  if (e.finger == 0) {
    s.mouse = e.position;
    s.hasMouse = true;
  }
  return true;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  // The default touch has finger 0 and phase Began, just as a real one may, so callers need
  // touchCount() to tell them apart.
  if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
  return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

Vec2 Input::mousePosition() { return S().mouse; }

Vec2 Input::mouseScrollDelta() { return S().scroll; }

bool Input::hasMousePosition() { return S().hasMouse; }

bool Input::GetMouseButton(int button) {
  if (button != 0) return false;
  const Finger* f = FindFinger(0);
  return f && !f->ended;
}

bool Input::GetMouseButtonDown(int button) {
  if (button != 0) return false;
  const Finger* f = FindFinger(0);
  return f && f->began;
}

bool Input::GetMouseButtonUp(int button) {
  if (button != 0) return false;
  const Finger* f = FindFinger(0);
  return f && f->ended;
}

bool Input::GetKey(const KeyName& key) {
  auto it = S().keys.find(Normalized(key));
  return it != S().keys.end() && it->second.held;
}

bool Input::GetKeyDown(const KeyName& key) {
  auto it = S().keys.find(Normalized(key));
  return it != S().keys.end() && it->second.pressed;
}

bool Input::GetKeyUp(const KeyName& key) {
  auto it = S().keys.find(Normalized(key));
  return it != S().keys.end() && it->second.released;
}

bool Input::anyKey() {
  for (auto& [name, k] : S().keys) {
    if (k.held) return true;
  }
  return GetMouseButton(0);
}

float Input::GetAxisRaw(const std::string& axis) {
  auto held = [](const char* a, const char* b) { return GetKey(a) || GetKey(b); };
  // Either key of a side counts once and opposite sides cancel: LEFT with A gives -1, LEFT with D
  // gives 0.
  if (axis == "Horizontal") return (held("RIGHT", "D") ? 1.0f : 0.0f) - (held("LEFT", "A") ? 1.0f : 0.0f);
  if (axis == "Vertical") return (held("UP", "W") ? 1.0f : 0.0f) - (held("DOWN", "S") ? 1.0f : 0.0f);
  if (S().unknownAxes.insert(axis).second) Log::Error("input: no axis named '" + axis + "' (Horizontal, Vertical)");
  return 0;
}

void Input::FeedPointerDown(int fingerId, Vec2 position) { PushPointer(FedEvent::Kind::Down, fingerId, position); }

void Input::FeedPointerMove(int fingerId, Vec2 position) { PushPointer(FedEvent::Kind::Move, fingerId, position); }

void Input::FeedPointerUp(int fingerId, Vec2 position) { PushPointer(FedEvent::Kind::Up, fingerId, position); }

void Input::FeedKey(const KeyName& key, bool down) { Push({FedEvent::Kind::Key, 0, {}, Normalized(key), down}); }

void Input::FeedScroll(Vec2 notches) {
  if (!Finite(notches)) {
    Log::Warning("input: wheel event that is not a number, ignored");
    return;
  }
  // A wheel reports a few notches at a time; more in one event is a fault of its source.
  constexpr float kMaxNotches = 100;
  Push({FedEvent::Kind::Scroll, 0, {std::clamp(notches.x, -kMaxNotches, kMaxNotches),
                                    std::clamp(notches.y, -kMaxNotches, kMaxNotches)}, {}, false});
}

void Input::BeginFrame() {
  InputState& s = S();
  // A finger released last frame was reported once as Ended; now it is gone.
  s.fingers.erase(std::remove_if(s.fingers.begin(), s.fingers.end(), [](const Finger& f) { return f.ended; }),
                  s.fingers.end());
  // This must run before new events are applied, so that `previous` holds last frame's final
  // position.
  for (Finger& f : s.fingers) {
    f.previous = f.touch.position;
    f.began = false;
  }
  for (auto& [name, k] : s.keys) k.pressed = k.released = false;
  s.scroll = {};

  size_t applied = 0;
  while (applied < s.queue.size() && Apply(s.queue[applied])) ++applied;
  s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(applied));
  // The warning is armed again only below 2048 waiting events, so a queue hovering at its limit
  // does not log every frame.
  if (s.queue.size() < kMaxQueuedEvents / 2) s.overflowReported = false;

  s.touches.clear();
  for (Finger& f : s.fingers) {
    Touch& t = f.touch;
    if (f.ended) t.phase = TouchPhase::Ended;
    else if (f.began) t.phase = TouchPhase::Began;
    else if (t.position == f.previous) t.phase = TouchPhase::Stationary;
    else t.phase = TouchPhase::Moved;
    // A press at x = 10 moved to x = 14 within one frame reads as Began at 14 with a zero delta;
    // the next frame measures from 14.
    t.deltaPosition = f.began ? Vec2{} : t.position - f.previous;
    s.touches.push_back(t);
  }
}

void Input::Reset() { S() = InputState{}; }

namespace {
const ResetRegistration inputReset("Input", [] { Input::Reset(); });
}  // namespace

}  // namespace engine
