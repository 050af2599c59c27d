#pragma once
// A sequence: tweens and callbacks placed on one timeline, played as one tween. Its ease, loops,
// clock and target apply to the whole; each child keeps its own ease and loops inside its slot, and
// each child's OnComplete fires when the sequence passes its end.
//
// A placed tween belongs to the sequence from then on; it must not have run yet and can sit in one
// sequence only. A sequence takes no new items once it has run. An endless child makes the sequence
// endless, and anything placed after it never plays.
#include <functional>

#include "engine/tween/tween_handle.h"

namespace engine {

class SequenceHandle : public TweenSettings<SequenceHandle> {
 public:
  using TweenSettings::TweenSettings;

  operator TweenHandle() const { return TweenHandle(ref_); }

  // At the current end.
  SequenceHandle Append(const TweenControl& tween) const;
  // In parallel with the tween placed last (Append, Join, Insert or Prepend).
  SequenceHandle Join(const TweenControl& tween) const;
  // At `time` seconds from the sequence's start.
  SequenceHandle Insert(float time, const TweenControl& tween) const;
  // At the start, pushing everything else later.
  SequenceHandle Prepend(const TweenControl& tween) const;
  SequenceHandle AppendInterval(float seconds) const;
  SequenceHandle PrependInterval(float seconds) const;
  SequenceHandle AppendCallback(std::function<void()> callback) const;
  SequenceHandle InsertCallback(float time, std::function<void()> callback) const;
};

}  // namespace engine
