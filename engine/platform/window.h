#pragma once
// The desktop window: opens "Deckhand" (resizable, high-DPI aware), keeps the Screen size equal
// to its drawable pixels, and turns SDL events into input: the mouse is finger 0 (in drawable
// pixels), touch-screen fingers are 1, 2, ..., keys go by their input names, and a game controller
// (the first one plugged in) reads as the PAD_ keys. F11 or Alt+Enter switch between the window
// and the full screen. Losing the focus lets go of everything held and tells the Application.
// Closing the window asks the program to quit. Knows nothing of the game.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;
union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlRendererBackend;

struct WindowOptions {
  std::string title = "Deckhand";
  int width = 1280;
  int height = 720;
  bool vsync = true;
  // A size larger than the display's usable part shrinks to it, keeping its shape, so the whole
  // window opens on the screen.
  bool fitDisplay = false;
};

class Window {
 public:
  explicit Window(WindowOptions options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False when SDL could not open the window (logged); nothing else works then.
  bool isOpen() const { return window_ != nullptr; }
  SDL_Window* sdlWindow() const { return window_; }

  // A renderer backend for this window (null, logged, when none can be made). The window must
  // outlive it.
  std::unique_ptr<SdlRendererBackend> CreateBackend() const;

  // Handles every pending SDL event; call once before each frame.
  void PollEvents();
  // Handles one event (PollEvents does this for each).
  void HandleEvent(const SDL_Event& event);

  bool quitRequested() const { return quitRequested_; }
  // True once after the window's contents were lost (exposed, shown or restored again): the
  // next frame must be presented even if nothing in it changed.
  bool TakeRedrawRequest() {
    bool asked = redrawRequested_;
    redrawRequested_ = false;
    return asked;
  }
  void RequestQuit() { quitRequested_ = true; }

  // The drawable size in pixels (larger than the window's size on high-DPI screens).
  void DrawableSize(int& width, int& height) const;

  // The input name of an SDL key code, empty for keys the game does not read.
  static std::string KeyNameOf(std::int32_t keycode);
  // The input name of an SDL game controller button, empty for buttons the game does not read.
  static std::string PadButtonNameOf(int button);

  void ToggleFullscreen();

 private:
  void SyncScreenSize();
  Vec2 MouseToDrawable(int x, int y) const;
  void ReleaseEverything();
  void FeedKey(const std::string& name, bool down);
  void HandlePad(const SDL_Event& event);
  // A PAD_ key is held while the d-pad or the stick holds it.
  void FeedPadDirection(const std::string& name, bool dpad, bool down);

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  bool quitRequested_ = false;
  bool redrawRequested_ = false;
  bool mouseDown_ = false;
  Vec2 lastMouse_;
  bool padStarted_ = false;
  _SDL_GameController* pad_ = nullptr;
  std::int32_t padId_ = -1;
  std::set<std::string> heldKeys_;
  std::set<std::string> padDpad_, padStick_;
  std::map<std::int64_t, int> fingers_;  // SDL finger id -> input finger id (1..)
  std::map<int, Vec2> fingerPositions_;
};

}  // namespace engine
