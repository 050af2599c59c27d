#pragma once
// What a property tween changes: a value read and written through accessors, from the value it has
// when the tween first runs to an end value (or by a change, when relative).
#include <cstdint>
#include <functional>

#include "engine/tween/tween_value.h"

namespace engine {

template <Tweenable T>
struct PropertyTrack {
  using Value = TweenValue<T>;

  std::function<T()> getter;
  std::function<void(T)> setter;
  T endValue{};  // as given: the end, or the change when relative
  bool relative = false;

  T start{};
  T end{};
  T change{};

  void Capture() {
    start = getter ? getter() : T{};
    end = relative ? Value::Add(start, endValue) : endValue;
    change = Value::Subtract(end, start);
  }

  // `progress` is eased; the ends are written exactly rather than blended, so that code comparing a
  // finished tween's target with its end value sees them equal.
  T ValueAt(int64_t loop, float progress, bool incremental) const {
    T value = progress == 1.0f ? end : (progress == 0.0f ? start : Value::Blend(start, end, progress));
    if (incremental && loop > 0) value = Value::Add(value, Value::Scale(change, static_cast<float>(loop)));
    return value;
  }
};

}  // namespace engine
