#pragma once
// What a sequence plays: tweens and callbacks placed on one timeline.
#include <functional>
#include <vector>

#include "engine/tween/tween_ref.h"

namespace engine {

struct SequenceItem {
  double start = 0;
  double length = 0;  // the child's full length (delay and loops), fixed when it was placed
  TweenRef child;     // empty for a callback
  std::function<void()> callback;
};

struct SequenceTrack {
  static constexpr double kBeforeStart = -1;

  std::vector<SequenceItem> items;  // by start; equal starts keep the order they were placed in
  double lastInsert = 0;            // where the last tween went, for Join
  double playhead = kBeforeStart;   // timeline time last shown
};

}  // namespace engine
