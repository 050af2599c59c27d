#include "app/window_loop.h"

#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/world.h"

namespace deckhand {

WindowLoop::WindowLoop(int width, int height) {
  engine::WindowOptions options;
  options.width = width;
  options.height = height;
  options.fitDisplay = true;  // the game's window opens whole on any screen
  window_ = std::make_unique<engine::Window>(options);
  if (!window_->isOpen()) throw std::runtime_error("the window could not be opened");
}

int WindowLoop::Run(int frames) {
  engine::World& world = engine::World::Instance();
  for (int presented = 0; !window_->quitRequested() && !engine::Application::quitRequested();) {
    window_->PollEvents();
    world.Frame(pacer_.Tick());
    if (frames > 0 && ++presented >= frames) break;
  }
  return 0;
}

}  // namespace deckhand
