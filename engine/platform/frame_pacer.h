#pragma once
// Real-time pacing of the window's frame loop: sleeps away what is left of a frame at the target
// rate (nothing when presenting already waits for the display) and reports the frame's delta,
// clamped so that a stall (a dragged window, a breakpoint) does not become one huge step.
#include <chrono>

namespace engine {

class FramePacer {
 public:
  static constexpr float kMaxDelta = 0.1f;

  // `targetHz` 0 or less: never sleep (vsync paces the loop).
  explicit FramePacer(float targetHz = 60);

  // Call once per frame, before running it. The first call reports one target frame.
  float Tick();

 private:
  using Clock = std::chrono::steady_clock;
  float targetSeconds_;
  Clock::time_point last_;
  bool started_ = false;
};

}  // namespace engine
