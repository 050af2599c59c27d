#pragma once
// Real-time pacing of a window's frame loop: sleeps away what is left of a frame at the target
// rate (nothing when presenting already waits for the display) and reports the frame's delta,
// clamped so that a stall (a dragged window, a breakpoint) does not become one huge step.
//
// It also knows when the loop may rest: after a frame that presented nothing (the renderer found
// the screen unchanged) the next frame is not due until input arrives, the next timer of the
// world comes due, or kIdleFrameSeconds have passed since the last frame, whichever is first.
// Those idle frames keep simulated time whole (kIdleFrameSeconds is below kMaxDelta, so no time
// is clamped away) and run the update hooks, whose own timers the world cannot see. The waiting
// itself is the platform loop's (app/window_loop.cpp).
#include <chrono>

namespace engine {

class FramePacer {
 public:
  static constexpr float kMaxDelta = 0.1f;
  // The longest rest between two frames while nothing changes on screen.
  static constexpr double kIdleFrameSeconds = 0.08;

  // `targetHz` 0 or less: never sleep (vsync paces the loop).
  explicit FramePacer(float targetHz = 60);

  // Call once per frame, before running it. The first call reports one target frame.
  float Tick();

  // Seconds the loop may wait for input before the next frame: 0 while the screen changes.
  double IdleWait() const;

 private:
  using Clock = std::chrono::steady_clock;
  float targetSeconds_;
  Clock::time_point last_;
  bool started_ = false;
};

}  // namespace engine
