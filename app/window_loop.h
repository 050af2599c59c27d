#pragma once
// The desktop program: a real window, real time, until the player closes it or the game quits.
#include <chrono>
#include <memory>

#include "engine/platform/frame_pacer.h"
#include "engine/platform/window.h"

namespace deckhand {

class WindowLoop {
 public:
  WindowLoop(int width, int height);
  engine::Window& window() { return *window_; }
  // Runs frames until quit, or until `frames` frames were presented when it is above 0;
  // returns the exit code.
  int Run(int frames = 0);
  // Before each frame of a script played in the window: the window's events (closing it quits the
  // game), then a wait that keeps the script's fixed 60 frames a second at the pace of real time.
  void BeforeScriptFrame();

 private:
  std::chrono::steady_clock::time_point nextScriptFrame_{};
  std::unique_ptr<engine::Window> window_;
  engine::FramePacer pacer_;
};

}  // namespace deckhand
