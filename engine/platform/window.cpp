/*
 * Runs an SDL window and translates its events into calls on Input, Screen and Application.
 * PollEvents drains SDL's queue into HandleEvent, which passes controller events to HandlePad;
 * keys and pad buttons then meet in FeedKey, where heldKeys_ lets only real changes through.
 * Pointer positions become drawable pixels and then go through Screen::WindowToArea before Input
 * sees them. The held keys and fingers kept here mirror what Input was told is down, so that
 * losing the focus can release them. Quit and redraw are only flagged, for the caller to pick up.
 */
#include "engine/platform/window.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/sdl_renderer_backend.h"

namespace engine {

// A failure returns early with window_ still null, which is what isOpen reports. videoStarted_ and
// padStarted_ record which subsystems the destructor has to shut down.
Window::Window(WindowOptions options) : options_(std::move(options)) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("no window: SDL video could not start: ") + SDL_GetError());
    return;
  }
  videoStarted_ = true;
  // Controllers are optional: without the subsystem the keys and the mouse still work.
  padStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!padStarted_) Log::Warning(std::string("no game controllers: ") + SDL_GetError());
  // The whole window on the screen: a size larger than the display's usable part (the task bar
  // and the title bar left out) shrinks to it, keeping its shape, and it opens in the middle.
  int width = options_.width, height = options_.height;
  SDL_Rect usable{};
  if (options_.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 && width > 0 && height > 0) {
    const double room = 0.92;  // the window's frame and title bar
    // One factor for both sides keeps the shape, and the 1.0 stops a small window from growing.
    // With 2560x1440 asked for and 1920x1040 usable, the factors are 0.69 and 0.664; the smaller
    // one wins and gives 1700x956.
    double k = std::min({1.0, room * usable.w / width, room * usable.h / height});
    width = std::max(1, static_cast<int>(width * k));
    height = std::max(1, static_cast<int>(height * k));
  }
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error(std::string("no window: ") + SDL_GetError());
    return;
  }
  // Gives Screen its size now, before any resize event has been handled.
  SyncScreenSize();
}

// Takes things down in the reverse order: the controller and the window go before the SDL
// subsystems they belong to.
Window::~Window() {
  if (pad_) SDL_GameControllerClose(pad_);
  if (padStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<SdlRendererBackend> Window::CreateBackend() const {
  if (!window_) return nullptr;
  return SdlRendererBackend::ForWindow(window_, options_.vsync);
}

// Gives 0x0 without a window. Before SDL 2.26 the pixel size comes from the window's renderer, and
// until there is one the plain window size stands in.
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
  // A zero size is not passed on, so Screen keeps its last real size.
  if (w > 0 && h > 0) Screen::SetSize(w, h);
}

// SDL gives the mouse in window units, which differ from pixels on high-DPI screens. In a 1280x720
// window with 2560x1440 pixels both factors are 2, so (100, 50) becomes (200, 100) before the
// shift into the game's area.
Vec2 Window::MouseToDrawable(int x, int y) const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  DrawableSize(dw, dh);
  float sx = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
  float sy = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
  Vec2 p{x * sx, y * sy};
  Screen::WindowToArea(p.x, p.y);  // held upright the game is a band across the window
  return p;
}

// Calls Input::FeedKey directly, since the window's own FeedKey would erase from heldKeys_ while
// the loop walks over it.
void Window::ReleaseEverything() {
  // Releases that happen while another window has the focus never arrive; without this a key or
  // a finger would stay held for good.
  for (const std::string& key : heldKeys_) Input::FeedKey(key, false);
  heldKeys_.clear();
  // A direction left in either set would press its key again at the next stick or d-pad event.
  padDpad_.clear();
  padStick_.clear();
  if (mouseDown_) Input::FeedPointerUp(0, lastMouse_);
  mouseDown_ = false;
  for (auto& [sdlId, finger] : fingers_) Input::FeedPointerUp(finger, fingerPositions_[finger]);
  fingers_.clear();
  fingerPositions_.clear();
}

// Letters and digits are worked out by offset, as SDL's codes for them run in ASCII order: SDLK_c
// is 2 past SDLK_a and gives "C".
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

std::string Window::PadButtonNameOf(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "PAD_LEFT";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "PAD_RIGHT";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "PAD_UP";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "PAD_DOWN";
    case SDL_CONTROLLER_BUTTON_A: return "PAD_A";
    case SDL_CONTROLLER_BUTTON_B: return "PAD_B";
    case SDL_CONTROLLER_BUTTON_START: return "PAD_START";
    default: return "";
  }
}

void Window::ToggleFullscreen() {
  if (!window_) return;
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning(std::string("the full screen could not be switched: ") + SDL_GetError());
  }
  SyncScreenSize();
}

// Passes on changes only: a second press of a held key, or a release of one not held, goes no
// further. HandlePad relies on this, as stick motion repeats the same state many times.
void Window::FeedKey(const std::string& name, bool down) {
  bool held = heldKeys_.count(name) > 0;
  if (held == down) return;
  if (down) heldKeys_.insert(name);
  else heldKeys_.erase(name);
  Input::FeedKey(name, down);
}

// With left held on both the d-pad and the stick, letting go of the d-pad still leaves the name in
// padStick_, so PAD_LEFT stays down until the stick returns too.
void Window::FeedPadDirection(const std::string& name, bool dpad, bool down) {
  std::set<std::string>& holders = dpad ? padDpad_ : padStick_;
  if (down) holders.insert(name);
  else holders.erase(name);
  FeedKey(name, padDpad_.count(name) > 0 || padStick_.count(name) > 0);
}

void Window::HandlePad(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (!pad_ && SDL_IsGameController(e.cdevice.which)) {
        pad_ = SDL_GameControllerOpen(e.cdevice.which);
        if (pad_) {
          // In the added event `which` is a device index, but in the later events it is an
          // instance id, so the id to compare with is asked from the opened controller.
          padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
          Log::Info(std::string("game controller: ") + (SDL_GameControllerName(pad_) ? SDL_GameControllerName(pad_) : "?"));
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && e.cdevice.which == padId_) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        padId_ = -1;
        // An unplugged controller sends no releases of its own. The list must hold every name
        // PadButtonNameOf can return, or a button added there could stay held.
        for (const char* name : {"PAD_LEFT", "PAD_RIGHT", "PAD_UP", "PAD_DOWN", "PAD_A", "PAD_B", "PAD_START"}) {
          padDpad_.erase(name);
          padStick_.erase(name);
          FeedKey(name, false);
        }
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (e.cbutton.which != padId_) break;
      std::string name = PadButtonNameOf(e.cbutton.button);
      if (name.empty()) break;
      bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      // Relies on SDL numbering the four d-pad buttons in a row, from UP to RIGHT.
      bool direction = e.cbutton.button >= SDL_CONTROLLER_BUTTON_DPAD_UP && e.cbutton.button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
      if (direction) FeedPadDirection(name, true, down);
      else FeedKey(name, down);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.which != padId_) break;
      // Half of the axis range of -32768 to 32767. Each motion sets both directions: at -20000
      // PAD_LEFT is held and PAD_RIGHT let go, and near the middle both are let go.
      constexpr int kHalfWay = 16384;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        FeedPadDirection("PAD_LEFT", false, e.caxis.value < -kHalfWay);
        FeedPadDirection("PAD_RIGHT", false, e.caxis.value > kHalfWay);
      } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL's vertical axis grows downwards, so negative values mean up.
        FeedPadDirection("PAD_UP", false, e.caxis.value < -kHalfWay);
        FeedPadDirection("PAD_DOWN", false, e.caxis.value > kHalfWay);
      }
      break;
    }
    default: break;
  }
}

void Window::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quitRequested_ = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested_ = true;
      else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) SyncScreenSize();
      else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
               e.window.event == SDL_WINDOWEVENT_RESTORED) redrawRequested_ = true;
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        ReleaseEverything();
        Application::hasFocus() = false;
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        Application::hasFocus() = true;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Without this, holding F11 would keep switching the full screen back and forth.
      if (e.key.repeat) break;
      bool down = e.type == SDL_KEYDOWN;
      bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      bool enter = e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER;
      if (e.key.keysym.sym == SDLK_F11 || (alt && enter)) {
        if (down) ToggleFullscreen();
        break;  // Alt+Enter is not also the action key
      }
      std::string name = KeyNameOf(e.key.keysym.sym);
      if (name.empty()) break;
      FeedKey(name, down);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      HandlePad(e);
      break;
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
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // A flipped wheel reports its values with the opposite sign; this turns them back, so Input
      // gets one convention.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Input::FeedScroll({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int dw = 0, dh = 0;
      DrawableSize(dw, dh);
      // SDL gives finger positions as fractions of the window, so they scale straight to pixels:
      // 0.5 of 2560 is 1280.
      Vec2 p{e.tfinger.x * dw, e.tfinger.y * dh};
      Screen::WindowToArea(p.x, p.y);
      // A finger that ReleaseEverything has let go is no longer found here, so its later motion
      // and lift are ignored until it touches again.
      auto it = fingers_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) break;
        // The lowest free number from 1 up, as 0 is the mouse. With fingers 1 and 2 down, lifting
        // the first frees 1 for the next touch.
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
