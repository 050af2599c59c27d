/*
 * Measures the time between Tick calls on a steady clock, sleeping off what is left of a target
 * frame, and shares that time stamp with IdleWait, which counts the allowed rest from it.
 */
#include "engine/platform/frame_pacer.h"

#include <SDL_timer.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace engine {

FramePacer::FramePacer(float targetHz) : targetSeconds_(targetHz > 0 ? 1.0f / targetHz : 0.0f) {}

float FramePacer::Tick() {
  Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return targetSeconds_ > 0 ? targetSeconds_ : 1.0f / 60;
  }
  float elapsed = std::chrono::duration<float>(now - last_).count();
  if (targetSeconds_ > 0 && elapsed < targetSeconds_) {
    // SDL_Delay is coarse; wait a millisecond short and let the next frame absorb the rest.
    int ms = static_cast<int>((targetSeconds_ - elapsed) * 1000.0f) - 1;
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
    now = Clock::now();
    // Measured again after the sleep, so the delta holds the time really slept.
    elapsed = std::chrono::duration<float>(now - last_).count();
  }
  last_ = now;
  return std::clamp(elapsed, 0.0f, kMaxDelta);
}

double FramePacer::IdleWait() const {
  if (!started_ || Renderer::Instance().frameChanged()) return 0;
  double since = std::chrono::duration<double>(Clock::now() - last_).count();
  double due = World::Instance().SecondsToNextTimer(kIdleFrameSeconds);
  // If the world answers 0.08 and 0.03 s have passed, the wait is 0.05 s; an overdue frame gives
  // 0.
  return std::max(0.0, due - since);
}

}  // namespace engine
