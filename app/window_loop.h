#pragma once
// The desktop program: a real window, real time, until the player closes it or the game quits.
// A frame is presented only when something on screen changed; while nothing does, the loop
// sleeps in SDL until input arrives or the engine's next frame is due (FramePacer::IdleWait).
#include <chrono>
#include <functional>
#include <memory>

#include "engine/platform/frame_pacer.h"
#include "engine/platform/window.h"

namespace deckhand {

class WindowLoop {
 public:
  WindowLoop(int width, int height);
  engine::Window& window() { return *window_; }
  // Runs frames until quit, or until `frames` frames ran when it is above 0; `beforeFrame`
  // (optional) runs after the events of each frame are read (benchmarks steer through it).
  // Returns the exit code.
  int Run(int frames = 0, const std::function<void()>& beforeFrame = {});
  // Before each frame of a script played in the window: the window's events (closing it quits the
  // game), then a wait that keeps the script's fixed 60 frames a second at the pace of real time.
  void BeforeScriptFrame();

 private:
  void WaitWhileIdle();
  std::chrono::steady_clock::time_point nextScriptFrame_{};
  std::unique_ptr<engine::Window> window_;
  engine::FramePacer pacer_;
};

}  // namespace deckhand
