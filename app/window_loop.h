#pragma once
// The desktop program: a real window, real time, until the player closes it or the game quits.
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

 private:
  std::unique_ptr<engine::Window> window_;
  engine::FramePacer pacer_;
};

}  // namespace deckhand
