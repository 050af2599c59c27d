#include "engine/tween/tween_player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

// A frame that jumps over more loops than this (a tiny loop and a long frame) plays only the last
// ones in full; the loops before are skipped rather than replayed thousands of times in one frame.
constexpr int64_t kMaxLoopsPerMove = 1000;

template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

// Where a moment of loop `loop` falls on the sequence's own timeline, after yoyo and ease.
double Timeline(const TweenTiming& timing, int64_t loop, double local) {
  double time = timing.Backwards(loop) ? timing.duration - local : local;
  // Linear is kept exact: children placed at 0.1 s must be reached at 0.1 s, not a rounding later.
  if (timing.ease != &easing::Linear && std::isfinite(timing.duration) && timing.duration > 0) {
    const float eased = timing.ease(static_cast<float>(time / timing.duration));
    time = std::clamp(static_cast<double>(eased) * timing.duration, 0.0, timing.duration);
  }
  return time;
}

template <typename Track>
void WriteProperty(Track& track, const TweenTiming& timing, double position) {
  const TweenTiming::Point at = timing.Locate(position);
  float progress = timing.duration > 0 ? static_cast<float>(at.local / timing.duration) : 1.0f;
  if (timing.Backwards(at.loop)) progress = 1.0f - progress;
  progress = timing.ease(progress);
  if (track.setter) track.setter(track.ValueAt(at.loop, progress, timing.loopType == LoopType::Incremental));
}

}  // namespace

bool TweenPlayer::Call(TweenNode& node, std::function<void()>& callback) {
  if (!callback) return node.alive;
  // Moved out while it runs, so that a callback setting a new one does not destroy itself mid-call.
  std::function<void()> running = std::move(callback);
  callback = nullptr;
  running();
  if (!callback) callback = std::move(running);
  return node.alive;
}

bool TweenPlayer::Goto(TweenNode& node, double time, bool fire) {
  if (!node.alive) return false;
  if (node.life.Expired()) {
    pool_.Kill(node);
    return false;
  }
  const TweenTiming& timing = node.timing;
  const double full = timing.FullLength();
  if (!(time > 0)) time = 0;
  if (time > full) time = full;

  const double previous = node.head.elapsed;
  node.head.elapsed = time;
  const bool rewind = !fire && (time < previous || time <= 0);
  const bool wasStarted = node.head.started;
  const double from = wasStarted ? std::max(previous - timing.delay, 0.0) : 0.0;
  double to = time - timing.delay;
  if (!wasStarted && (to < 0 || rewind)) return true;  // still waiting, or nothing to rewind
  if (to < 0) to = 0;  // rewound into the delay: show the start
  if (!wasStarted) {
    node.head.started = true;
    std::visit([](auto& track) {
      if constexpr (requires { track.Capture(); }) track.Capture();
    }, node.track);
    if (!node.alive) return false;
  }

  if (!Render(node, from, to, fire, rewind)) return false;

  if (fire && (to != from || !wasStarted)) {
    if (to > from || !wasStarted) {
      const int64_t before = wasStarted ? timing.CompletedLoops(from) : 0;
      const int64_t after = timing.CompletedLoops(to);
      for (int64_t loop = std::max(before, after - kMaxLoopsPerMove); loop < after; ++loop)
        if (!Call(node, node.callbacks.onStepComplete)) return false;
    }
    if (!Call(node, node.callbacks.onUpdate)) return false;
  }

  const bool done = time >= full;
  if (done && !node.head.complete) {
    node.head.complete = true;
    if (fire && !Call(node, node.callbacks.onComplete)) return false;
  } else if (!done) {
    node.head.complete = false;
  }
  return node.alive;
}

bool TweenPlayer::Render(TweenNode& node, double from, double to, bool fire, bool rewind) {
  return std::visit(Overloaded{
                        [](std::monostate&) { return true; },
                        [&](SequenceTrack& sequence) { return RenderSequence(node, sequence, from, to, fire, rewind); },
                        [&](auto& track) {
                          WriteProperty(track, node.timing, to);
                          return node.alive;
                        },
                    },
                    node.track);
}

bool TweenPlayer::RenderSequence(TweenNode& node, SequenceTrack& sequence, double from, double to, bool fire,
                                 bool rewind) {
  const TweenTiming& timing = node.timing;
  // Back to the very start: every child returns to its start and the callbacks at 0 are armed again.
  if (rewind && to <= 0) return Span(node, sequence, SequenceTrack::kBeforeStart, false);
  if (!(timing.duration > 0)) return Span(node, sequence, 0, fire);

  const TweenTiming::Point a = timing.Locate(from);
  const TweenTiming::Point b = timing.Locate(to);
  const bool restarts = timing.loopType != LoopType::Yoyo;  // incremental plays as restart here
  if (to >= from) {
    for (int64_t loop = std::max(a.loop, b.loop - kMaxLoopsPerMove); loop <= b.loop; ++loop) {
      // A restarting loop snaps back silently; a yoyo simply turns round.
      if (loop > a.loop && restarts && !Span(node, sequence, SequenceTrack::kBeforeStart, false)) return false;
      const double local = loop == b.loop ? b.local : timing.duration;
      if (!Span(node, sequence, Timeline(timing, loop, local), fire)) return false;
    }
  } else {
    for (int64_t loop = std::min(a.loop, b.loop + kMaxLoopsPerMove); loop >= b.loop; --loop) {
      if (loop < a.loop && restarts && !Span(node, sequence, Timeline(timing, loop, timing.duration), false))
        return false;
      const double local = loop == b.loop ? b.local : 0;
      if (!Span(node, sequence, Timeline(timing, loop, local), fire)) return false;
    }
  }
  return node.alive;
}

bool TweenPlayer::Span(TweenNode& node, SequenceTrack& sequence, double to, bool fire) {
  const double from = sequence.playhead;
  if (from == to) return node.alive;
  sequence.playhead = to;
  // Items are fixed once the sequence runs, so indices stay valid while callbacks run.
  std::vector<SequenceItem>& items = sequence.items;
  if (to > from) {
    // Forward, in time order: a later child starts from what the earlier ones left behind.
    for (size_t i = 0; i < items.size(); ++i) {
      SequenceItem& item = items[i];
      if (item.start > to) break;
      if (item.child.Empty()) {
        if (fire && item.start > from && !Call(node, item.callback)) return false;
        continue;
      }
      if (from > item.start + item.length) continue;
      if (TweenNode* child = pool_.Find(item.child)) {
        Goto(*child, std::clamp(to - item.start, 0.0, item.length), fire);
        if (!node.alive) return false;
      }
    }
  } else {
    // Backward, in reverse order, so that the earliest child has the last word at the start.
    for (size_t i = items.size(); i-- > 0;) {
      SequenceItem& item = items[i];
      if (item.start > from) continue;
      if (item.child.Empty()) {
        if (fire && item.start >= to && item.start < from && !Call(node, item.callback)) return false;
        continue;
      }
      if (to > item.start + item.length) continue;
      if (TweenNode* child = pool_.Find(item.child)) {
        Goto(*child, std::clamp(to - item.start, 0.0, item.length), fire);
        if (!node.alive) return false;
      }
    }
  }
  return node.alive;
}

}  // namespace engine
