#pragma once
// The screen (window or headless surface) in pixels, and the safe-area the UI keeps to.
namespace engine {

class Screen {
 public:
  static int width() { return state().width; }
  static int height() { return state().height; }
  static void SetSize(int w, int h) {
    state().width = w > 0 ? w : 1;
    state().height = h > 0 ? h : 1;
  }

 private:
  struct State {
    int width = 1920;
    int height = 1080;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace engine
