// The web's frame loop: the browser calls each frame (emscripten_set_main_loop, on the display's
// refresh), so nothing here waits or sleeps. Each frame the canvas follows the page's size and
// the device pixel ratio (the drawable is CSS pixels times the ratio), background work gets its
// slices (engine/platform/sliced_work.h), then the world runs its frame.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <cmath>
#include <stdexcept>

#include "app/window_loop.h"
#include "engine/core/application.h"
#include "engine/core/world.h"
#include "engine/platform/sliced_work.h"

namespace deckhand {
namespace {

// Background work per frame, a small part of a 60 Hz frame.
constexpr double kSliceBudgetMs = 4.0;

// The loop outlives the call that starts it: the browser runs it after main has returned.
struct Running {
  std::unique_ptr<engine::Window> window;
  engine::FramePacer pacer{0};  // the browser paces the frames
  int cssWidth = 0, cssHeight = 0;
  double ratio = 0;
};
Running* running = nullptr;

void PageSize(int& cssWidth, int& cssHeight, double& ratio) {
  double w = 0, h = 0;
  emscripten_get_element_css_size("#canvas", &w, &h);
  cssWidth = static_cast<int>(std::lround(w));
  cssHeight = static_cast<int>(std::lround(h));
  ratio = emscripten_get_device_pixel_ratio();
}

void FollowPage(Running& r) {
  int w = 0, h = 0;
  double ratio = 1;
  PageSize(w, h, ratio);
  if (w <= 0 || h <= 0 || (w == r.cssWidth && h == r.cssHeight && ratio == r.ratio)) return;
  r.cssWidth = w;
  r.cssHeight = h;
  r.ratio = ratio;
  // SDL sizes the canvas's pixels as the CSS size times the ratio (a high-DPI window) and raises
  // the size-changed event, which the window turns into the Screen's new size.
  SDL_SetWindowSize(r.window->sdlWindow(), w, h);
}

void Frame() {
  Running& r = *running;
  // The frame's time is taken as the browser starts it: the work before the world's frame (events,
  // slices of background work) varies, and taken after it, it would shorten or lengthen the
  // measured frame by as much (the knife's swipe meter reads a short frame as a fast swipe).
  const float delta = r.pacer.Tick();
  FollowPage(r);
  r.window->PollEvents();
  engine::SlicedWork::Run(kSliceBudgetMs);
  engine::World::Instance().Frame(delta);
  EM_ASM({ if (Module.deckhandFrame) Module.deckhandFrame(); });
  if (r.window->quitRequested() || engine::Application::quitRequested()) {
    emscripten_cancel_main_loop();
    EM_ASM({ if (Module.deckhandEnded) Module.deckhandEnded(); });
  }
}

}  // namespace

WindowLoop::WindowLoop(int width, int height) {
  double ratio = 1;
  PageSize(width, height, ratio);
  engine::WindowOptions options;
  options.width = width > 0 ? width : 1280;
  options.height = height > 0 ? height : 720;
  window_ = std::make_unique<engine::Window>(options);
  if (!window_->isOpen()) throw std::runtime_error("the canvas could not be opened");
}

// Hands the frames to the browser and never returns: main ends here, the page runs on.
int WindowLoop::Run(int, const std::function<void()>&) {
  running = new Running;
  running->window = std::move(window_);
  emscripten_set_main_loop(Frame, 0, 1);
  return 0;
}

// A script played in the window is the desktop's (the page never starts one): the page's events
// are read, and nothing waits, since the browser gives no blocking sleep.
void WindowLoop::BeforeScriptFrame() {
  window_->PollEvents();
  if (window_->quitRequested()) engine::Application::Quit();
}

}  // namespace deckhand
