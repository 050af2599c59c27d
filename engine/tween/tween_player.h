#pragma once
// Moves tweens along their timelines: captures start values, writes values, walks sequences child
// by child in time order and fires callbacks as their moments are passed.
#include <functional>

#include "engine/tween/tween_node.h"
#include "engine/tween/tween_pool.h"

namespace engine {

class TweenPlayer {
 public:
  explicit TweenPlayer(TweenPool& pool) : pool_(pool) {}

  // Moves `node` to `time` (seconds since it began, delay included, clamped to its length). With
  // `fire` false the move is silent: values are written, callbacks are not (rewinds). A node whose
  // target has expired dies here instead. Returns false once the node is dead, whoever killed it.
  bool Goto(TweenNode& node, double time, bool fire);

 private:
  bool Render(TweenNode& node, double from, double to, bool fire, bool rewind);
  bool RenderSequence(TweenNode& node, SequenceTrack& sequence, double from, double to, bool fire, bool rewind);
  // Moves the sequence's playhead to `to` on its own timeline, visiting the children in between.
  bool Span(TweenNode& node, SequenceTrack& sequence, double to, bool fire);
  // Runs a callback that may kill, create or re-arm tweens, this one included.
  bool Call(TweenNode& node, std::function<void()>& callback);

  TweenPool& pool_;
};

}  // namespace engine
