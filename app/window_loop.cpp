#include "app/window_loop.h"

#include <SDL_events.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace deckhand {

WindowLoop::WindowLoop(int width, int height) {
  engine::WindowOptions options;
  options.width = width;
  options.height = height;
  window_ = std::make_unique<engine::Window>(options);
  if (!window_->isOpen()) throw std::runtime_error("the window could not be opened");
}

void WindowLoop::WaitWhileIdle() {
  double wait = pacer_.IdleWait();
  if (wait <= 0) return;
  // Rests until input arrives or the next frame is due; a still screen costs next to nothing.
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(wait * 1000)))) window_->HandleEvent(event);
}

int WindowLoop::Run(int frames, const std::function<void()>& beforeFrame) {
  engine::World& world = engine::World::Instance();
  int run = 0;
  while (!window_->quitRequested() && !engine::Application::quitRequested()) {
    WaitWhileIdle();
    window_->PollEvents();
    if (window_->TakeRedrawRequest()) engine::Renderer::Instance().Invalidate();
    if (beforeFrame) beforeFrame();
    world.Frame(pacer_.Tick());
    ++run;
    if (frames > 0 && run >= frames) break;
  }
  engine::Log::Info("window: " + std::to_string(run) + " frames run, " +
                    std::to_string(engine::Renderer::Instance().presentedFrames()) + " presented");
  return 0;
}

}  // namespace deckhand
