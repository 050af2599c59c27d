#include "app/window_loop.h"

#include <stdexcept>
#include <thread>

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

namespace deckhand {

void WindowLoop::BeforeScriptFrame() {
  window_->PollEvents();
  if (window_->quitRequested()) engine::Application::Quit();
  using Clock = std::chrono::steady_clock;
  const auto now = Clock::now();
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
  // After a long stall (a slow step) the pace starts again from now rather than racing to catch up.
  if (nextScriptFrame_ < now - frame) nextScriptFrame_ = now;
  std::this_thread::sleep_until(nextScriptFrame_);
  nextScriptFrame_ += frame;
}

}  // namespace deckhand
