#pragma once
// The running program as the game sees it: a request to quit.
namespace engine {

class Application {
 public:
  static void Quit() { quitRequested() = true; }
  static bool& quitRequested() {
    static bool requested = false;
    return requested;
  }
};

}  // namespace engine
