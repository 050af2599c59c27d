/*
 * Builds a sequence's timeline out of tweens, callbacks and gaps. Each public method resolves its
 * handle through Open, and a tween to be placed also through Placeable. If either refuses, a
 * warning is logged, the timeline stays as it was and the handle is still returned, so a call
 * chain carries on. Items stay sorted by start time; `timing.duration` is the current end, where
 * Append places, and `lastInsert` is the start that Join reuses.
 */
#include "engine/tween/sequence_handle.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

void Warn(const char* what, const char* why) { Log::Warning(std::string(what) + ": " + why + "; ignored"); }

// The sequence behind `ref`, if it still takes items.
TweenNode* Open(TweenRef ref, const char* what) {
  TweenNode* node = TweenManager::Instance().Find(ref);
  if (!node) {
    Warn(what, "the sequence is dead");
    return nullptr;
  }
  if (!node->IsSequence()) {
    Warn(what, "the handle does not name a sequence");
    return nullptr;
  }
  if (node->Locked()) {
    Warn(what, "the sequence has already run or sits in another sequence");
    return nullptr;
  }
  return node;
}

// The tween behind `ref`, if it may be placed in `sequence`.
TweenNode* Placeable(const TweenNode& sequence, TweenRef ref, const char* what) {
  TweenNode* child = TweenManager::Instance().Find(ref);
  if (!child) {
    Warn(what, "the tween is dead or empty");
    return nullptr;
  }
  if (child == &sequence) {
    Warn(what, "a sequence cannot contain itself");
    return nullptr;
  }
  if (child->Locked()) {
    Warn(what, "the tween has already run or sits in a sequence");
    return nullptr;
  }
  return child;
}

// Negative, infinite and NaN values are overwritten with 0 in the caller's variable. Insert and
// InsertCallback ignore the result and place at 0, while the interval methods skip their change on
// false.
bool ValidTime(float& seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0) return true;
  Log::Warning(std::string(what) + ": " + std::to_string(seconds) + " is not a time; using 0");
  seconds = 0;
  return false;
}

// std::get throws if the node holds another kind of track, so callers pass only nodes accepted by
// Open.
SequenceTrack& Track(TweenNode& sequence) { return std::get<SequenceTrack>(sequence.track); }

void Place(TweenNode& sequence, double at, SequenceItem item, const char* what) {
  if (!std::isfinite(at)) Log::Warning(std::string(what) + ": placed after an endless item, it never plays");
  item.start = at;
  std::vector<SequenceItem>& items = Track(sequence).items;
  // upper_bound lands behind items with an equal start, so items at the same time keep the order
  // they were placed in. With starts 0, 1, 1, 2, a new item at 1 goes just before the 2.
  const auto later = std::upper_bound(items.begin(), items.end(), at,
                                      [](double time, const SequenceItem& other) { return time < other.start; });
  const double end = at + item.length;
  items.insert(later, std::move(item));
  // An item inside the timeline leaves the end alone. With a duration of 3, an item at 1 of length
  // 1 keeps 3, while one of length 4 makes it 5.
  sequence.timing.duration = std::max(sequence.timing.duration, end);
}

void PlaceTween(TweenNode& sequence, TweenNode& child, double at, const char* what) {
  SequenceItem item;
  item.length = child.timing.FullLength();
  item.child = child.self;
  child.parent = sequence.self;
  // Set here rather than in Place, so callbacks do not change where the next Join goes.
  Track(sequence).lastInsert = at;
  Place(sequence, at, std::move(item), what);
}

// Moves `lastInsert` along with the items, so a later Join still lines up with the same tween.
// Starts 0 and 2 with duration 3, shifted by 1.5, become 1.5 and 3.5 with duration 4.5.
void Shift(TweenNode& sequence, double by) {
  SequenceTrack& track = Track(sequence);
  for (SequenceItem& item : track.items) item.start += by;
  track.lastInsert += by;
  sequence.timing.duration += by;
}

}  // namespace

SequenceHandle SequenceHandle::Append(const TweenControl& tween) const {
  if (TweenNode* sequence = Open(ref_, "Append"))
    if (TweenNode* child = Placeable(*sequence, tween.Ref(), "Append"))
      PlaceTween(*sequence, *child, sequence->timing.duration, "Append");
  return *this;
}

SequenceHandle SequenceHandle::Join(const TweenControl& tween) const {
  if (TweenNode* sequence = Open(ref_, "Join"))
    if (TweenNode* child = Placeable(*sequence, tween.Ref(), "Join"))
      PlaceTween(*sequence, *child, Track(*sequence).lastInsert, "Join");
  return *this;
}

SequenceHandle SequenceHandle::Insert(float time, const TweenControl& tween) const {
  if (TweenNode* sequence = Open(ref_, "Insert"))
    if (TweenNode* child = Placeable(*sequence, tween.Ref(), "Insert")) {
      ValidTime(time, "Insert");
      PlaceTween(*sequence, *child, time, "Insert");
    }
  return *this;
}

SequenceHandle SequenceHandle::Prepend(const TweenControl& tween) const {
  if (TweenNode* sequence = Open(ref_, "Prepend"))
    if (TweenNode* child = Placeable(*sequence, tween.Ref(), "Prepend")) {
      // The shift must come first, or it would move the new tween as well. Prepending 2 seconds to
      // a 3-second sequence makes the duration 5, and placing the child at 0 then leaves it there.
      Shift(*sequence, child->timing.FullLength());
      PlaceTween(*sequence, *child, 0, "Prepend");
    }
  return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
  // A gap is not an item; only the end moves. After 0.5 on a 3-second sequence, the next Append
  // starts at 3.5.
  if (TweenNode* sequence = Open(ref_, "AppendInterval"))
    if (ValidTime(seconds, "AppendInterval")) sequence->timing.duration += seconds;
  return *this;
}

SequenceHandle SequenceHandle::PrependInterval(float seconds) const {
  if (TweenNode* sequence = Open(ref_, "PrependInterval"))
    if (ValidTime(seconds, "PrependInterval")) Shift(*sequence, seconds);
  return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> callback) const {
  if (TweenNode* sequence = Open(ref_, "AppendCallback")) {
    SequenceItem item;
    item.callback = std::move(callback);
    // A tween appended next goes behind this callback in the item list, even if both start at the
    // same time.
    Place(*sequence, sequence->timing.duration, std::move(item), "AppendCallback");
  }
  return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float time, std::function<void()> callback) const {
  if (TweenNode* sequence = Open(ref_, "InsertCallback")) {
    ValidTime(time, "InsertCallback");
    SequenceItem item;
    item.callback = std::move(callback);
    Place(*sequence, time, std::move(item), "InsertCallback");
  }
  return *this;
}

}  // namespace engine
