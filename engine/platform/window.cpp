#include "engine/platform/window.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/sdl_renderer_backend.h"

namespace engine {

Window::Window(WindowOptions options) : options_(std::move(options)) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("no window: SDL video could not start: ") + SDL_GetError());
    return;
  }
  videoStarted_ = true;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error(std::string("no window: ") + SDL_GetError());
    return;
  }
  SyncScreenSize();
}

Window::~Window() {
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<SdlRendererBackend> Window::CreateBackend() const {
  if (!window_) return nullptr;
  return SdlRendererBackend::ForWindow(window_, options_.vsync);
}

void Window::DrawableSize(int& width, int& height) const {
  width = height = 0;
  if (!window_) return;
#if SDL_VERSION_ATLEAST(2, 26, 0)
  SDL_GetWindowSizeInPixels(window_, &width, &height);
#else
  if (SDL_Renderer* r = SDL_GetRenderer(window_)) SDL_GetRendererOutputSize(r, &width, &height);
  else SDL_GetWindowSize(window_, &width, &height);
#endif
}

void Window::SyncScreenSize() {
  int w = 0, h = 0;
  DrawableSize(w, h);
  if (w > 0 && h > 0) Screen::SetSize(w, h);
}

Vec2 Window::MouseToDrawable(int x, int y) const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  DrawableSize(dw, dh);
  float sx = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
  float sy = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
  return {x * sx, y * sy};
}

void Window::ReleaseEverything() {
  // Releases that happen while another window has the focus never arrive; without this a key or
  // a finger would stay held for good.
  for (const std::string& key : heldKeys_) Input::FeedKey(key, false);
  heldKeys_.clear();
  if (mouseDown_) Input::FeedPointerUp(0, lastMouse_);
  mouseDown_ = false;
  for (auto& [sdlId, finger] : fingers_) Input::FeedPointerUp(finger, fingerPositions_[finger]);
  fingers_.clear();
  fingerPositions_.clear();
}

std::string Window::KeyNameOf(std::int32_t keycode) {
  if (keycode >= SDLK_a && keycode <= SDLK_z) return std::string(1, static_cast<char>('A' + (keycode - SDLK_a)));
  if (keycode >= SDLK_0 && keycode <= SDLK_9) return std::string(1, static_cast<char>('0' + (keycode - SDLK_0)));
  switch (keycode) {
    case SDLK_LEFT: return "LEFT";
    case SDLK_RIGHT: return "RIGHT";
    case SDLK_UP: return "UP";
    case SDLK_DOWN: return "DOWN";
    case SDLK_SPACE: return "SPACE";
    case SDLK_RETURN: return "RETURN";
    case SDLK_KP_ENTER: return "RETURN";
    case SDLK_ESCAPE: return "ESCAPE";
    case SDLK_LSHIFT: return "LSHIFT";
    default: return "";
  }
}

void Window::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quitRequested_ = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested_ = true;
      else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) SyncScreenSize();
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      std::string name = KeyNameOf(e.key.keysym.sym);
      if (name.empty()) break;
      bool down = e.type == SDL_KEYDOWN;
      if (down) heldKeys_.insert(name);
      else heldKeys_.erase(name);
      Input::FeedKey(name, down);
      break;
    }
    // Touch screens also send mouse events made up from the fingers; those are left out, the
    // fingers arrive on their own.
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      lastMouse_ = MouseToDrawable(e.motion.x, e.motion.y);
      Input::FeedPointerMove(0, lastMouse_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      lastMouse_ = MouseToDrawable(e.button.x, e.button.y);
      mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
      if (mouseDown_) Input::FeedPointerDown(0, lastMouse_);
      else Input::FeedPointerUp(0, lastMouse_);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int dw = 0, dh = 0;
      DrawableSize(dw, dh);
      Vec2 p{e.tfinger.x * dw, e.tfinger.y * dh};
      auto it = fingers_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) break;
        int id = 1;
        while (fingerPositions_.count(id)) ++id;
        fingers_[e.tfinger.fingerId] = id;
        fingerPositions_[id] = p;
        Input::FeedPointerDown(id, p);
      } else if (it != fingers_.end()) {
        int id = it->second;
        fingerPositions_[id] = p;
        if (e.type == SDL_FINGERMOTION) {
          Input::FeedPointerMove(id, p);
        } else {
          Input::FeedPointerUp(id, p);
          fingers_.erase(it);
          fingerPositions_.erase(id);
        }
      }
      break;
    }
    default: break;
  }
}

void Window::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

}  // namespace engine
