#pragma once
// The screen (window or headless surface) in pixels, and the part of it the game draws on.
//
// A game laid out for a phone held sideways asks to keep it (KeepLandscape): held upright (a
// window taller than wide) it keeps its landscape picture, the game area being a 16:9 band
// across the middle of the window, with bars above and below (the renderer draws them, with a
// note to turn the phone). width() and height() are the game area's size, which is what the
// camera, the canvases and input see; pointer positions from the window are taken into the area
// with WindowToArea. Without KeepLandscape the area is the whole window, upright or not.
namespace engine {

class Screen {
 public:
  static int width() { return state().areaWidth; }
  static int height() { return state().areaHeight; }
  // The whole window or surface.
  static int windowWidth() { return state().width; }
  static int windowHeight() { return state().height; }
  // Where the game area starts in the window, pixels.
  static int areaX() { return state().areaX; }
  static int areaY() { return state().areaY; }
  // Held upright: the landscape game with bars above and below.
  static bool letterboxed() { return state().areaY > 0; }

  static void KeepLandscape(bool keep) {
    state().keepLandscape = keep;
    SetSize(state().width, state().height);
  }

  static void SetSize(int w, int h) {
    State& s = state();
    s.width = w > 0 ? w : 1;
    s.height = h > 0 ? h : 1;
    s.areaWidth = s.width;
    s.areaHeight = s.height;
    s.areaX = 0;
    s.areaY = 0;
    if (s.keepLandscape && s.height > s.width) {
      s.areaHeight = s.width * 9 / 16 > 0 ? s.width * 9 / 16 : 1;
      s.areaY = (s.height - s.areaHeight) / 2;
    }
  }
  // A window pixel in game-area pixels (outside the area it lies off its edges).
  static void WindowToArea(float& x, float& y) {
    x -= static_cast<float>(state().areaX);
    y -= static_cast<float>(state().areaY);
  }

 private:
  struct State {
    int width = 1920;
    int height = 1080;
    int areaWidth = 1920;
    int areaHeight = 1080;
    int areaX = 0;
    int areaY = 0;
    bool keepLandscape = false;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace engine
