#include "app/window_loop.h"

#include <SDL_events.h>
#include <malloc.h>

#include <cmath>
#include <stdexcept>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace deckhand {

WindowLoop::WindowLoop(int width, int height) {
#ifdef __GLIBC__
  // Pictures are decoded into buffers of megabytes that live for an upload. glibc would raise its
  // mmap threshold after the first such buffer is freed and keep the later ones in its heap, where
  // freed memory stays with the process: a scene change would leave tens of megabytes behind.
  // A fixed threshold gives every big buffer back to the system the moment it is freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
  engine::WindowOptions options;
  options.width = width;
  options.height = height;
  options.fitDisplay = true;  // the game's window opens whole on any screen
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
