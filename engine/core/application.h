#pragma once
// The running program as the game sees it: a request to quit, and whether its window has the
// input focus (always true without a window).
namespace engine {

class Application {
 public:
  static void Quit() { quitRequested() = true; }
  static bool& quitRequested() {
    static bool requested = false;
    return requested;
  }
  static bool& hasFocus() {
    static bool focused = true;
    return focused;
  }
};

}  // namespace engine
