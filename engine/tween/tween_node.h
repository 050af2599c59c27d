#pragma once
// One tween as the manager keeps it: a value made of small parts. The track says what changes, the
// timing when, the callbacks who hears about it, the life how long it lasts, and the playhead where
// it stands.
#include <functional>
#include <string>
#include <variant>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/property_track.h"
#include "engine/tween/punch_track.h"
#include "engine/tween/sequence_track.h"
#include "engine/tween/tween_ref.h"
#include "engine/tween/tween_timing.h"

namespace engine {

using TweenTrack = std::variant<std::monostate, PropertyTrack<float>, PropertyTrack<int>, PropertyTrack<Vec2>,
                                PropertyTrack<Vec3>, PropertyTrack<Color>, PunchTrack<float>, PunchTrack<Vec2>,
                                PunchTrack<Vec3>, SequenceTrack>;

struct TweenCallbacks {
  std::function<void()> onComplete;      // once, when the last loop ends
  std::function<void()> onUpdate;        // every time the tween moves
  std::function<void()> onStepComplete;  // at the end of every loop
};

struct TweenLife {
  std::string id;
  WeakLiveness target;
  bool hasTarget = false;
  bool autoKill = true;       // removed when complete
  bool unscaledTime = false;  // runs on real time, through pauses

  bool Expired() const { return hasTarget && target.expired(); }
};

// A control asked for by a tween's own callback, carried out once that callback has returned.
enum class PendingControl { None, Complete, CompleteAndKill, Restart };

struct TweenPlayhead {
  double elapsed = 0;     // seconds since the tween began, delay included
  bool started = false;   // start values captured
  bool complete = false;
  bool playing = true;
  bool busy = false;      // its callbacks are running
  PendingControl pending = PendingControl::None;
};

struct TweenNode {
  TweenRef self;
  bool alive = false;
  TweenRef parent;  // the sequence it is placed in, if any

  TweenTrack track;
  TweenTiming timing;
  TweenCallbacks callbacks;
  TweenLife life;
  TweenPlayhead head;

  bool IsSequence() const { return std::holds_alternative<SequenceTrack>(track); }
  bool Nested() const { return !parent.Empty(); }
  // Its layout (delay, loops, contents) is fixed once it has run or been placed in a sequence.
  bool Locked() const { return head.started || Nested(); }
};

}  // namespace engine
