#pragma once
// A punch: the value swings out towards `punch` and back, each swing smaller, and ends where it began.
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include "engine/tween/tween_value.h"

namespace engine {

template <Punchable T>
struct PunchTrack {
  using Value = TweenValue<T>;

  std::function<T()> getter;
  std::function<void(T)> setter;
  T punch{};
  int vibrato = 10;       // half swings over the whole tween
  float elasticity = 1;   // 0: never goes past the start; 1: swings as far back as forth

  T start{};

  void Capture() { start = getter ? getter() : T{}; }

  T ValueAt(int64_t, float progress, bool) const {
    if (!(progress > 0) || progress >= 1) return start;
    float wave = std::sin(progress * static_cast<float>(vibrato) * std::numbers::pi_v<float>);
    if (wave < 0) wave *= elasticity;
    return Value::Add(start, Value::Scale(punch, wave * (1 - progress)));
  }
};

}  // namespace engine
