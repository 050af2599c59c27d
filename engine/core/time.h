#pragma once
// Game time. The loop owns the clock; everything else reads it here.
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float fixedDeltaTime = 0.02f;

  static float deltaTime() { return state().delta; }
  static float unscaledDeltaTime() { return state().unscaledDelta; }
  static float timeScale() { return state().scale; }
  static void SetTimeScale(float scale) { state().scale = scale < 0 ? 0 : scale; }
  // Scaled seconds since the world started; inside a physics step, the step's time.
  static double time() { return state().time; }
  static double realtimeSinceStartup() { return state().realTime; }
  static std::uint64_t frameCount() { return state().frame; }
  static std::uint64_t physicsStepCount() { return state().steps; }

  struct State {
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    double time = 0;
    double realTime = 0;
    double fixedAccumulator = 0;
    std::uint64_t frame = 0;
    std::uint64_t steps = 0;
  };
  static State& state() {
    static State s;
    return s;
  }
  static void Reset() { state() = State{}; }
};

}  // namespace engine
