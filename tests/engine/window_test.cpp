// The desktop window under SDL's dummy video driver: screen size, SDL events turned into input,
// and quitting.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/sdl_renderer_backend.h"

using namespace engine;

namespace {

// Events are built by hand and given straight to HandleEvent, so the tests need no real mouse,
// keyboard or touch screen.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    window = std::make_unique<Window>();
    ASSERT_TRUE(window->isOpen()) << SDL_GetError();
  }
  void TearDown() override {
    // Destroyed before the reset, so nothing the window does to Input while closing carries over
    // to the next test.
    window.reset();
    Input::Reset();
  }

  void Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    window->HandleEvent(e);
  }
  // Motion and button data are different members of the SDL_Event union, so the coordinates must
  // go into the one that matches the type. Setting which to SDL_TOUCH_MOUSEID marks an event SDL
  // derived from a touch.
  void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.which = which;
    }
    window->HandleEvent(e);
  }
  // SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    window->HandleEvent(e);
  }
  void WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    window->HandleEvent(e);
  }

  std::unique_ptr<Window> window;
};

TEST_F(WindowTest, AWindowTooLargeForTheDisplayOpensWholeOnItKeepingItsShape) {
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  window.reset();
  WindowOptions options;
  options.width = usable.w * 3;
  // Keeps 16:9 while going well past the display: usable bounds of 1024 x 768 ask for 3072 x 1728,
  // and a fit that keeps the shape gives 1024 x 576.
  options.height = usable.w * 3 * 9 / 16;
  options.fitDisplay = true;
  window = std::make_unique<Window>(options);
  ASSERT_TRUE(window->isOpen());
  int w = 0, h = 0;
  SDL_GetWindowSize(window->sdlWindow(), &w, &h);
  EXPECT_LE(w, usable.w);
  EXPECT_LE(h, usable.h);
  EXPECT_NEAR(static_cast<float>(w) / static_cast<float>(h), 16.0f / 9.0f, 0.02f);
}

TEST_F(WindowTest, ScreenFollowsTheDrawableSize) {
  int w = 0, h = 0;
  window->DrawableSize(w, h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  SDL_SetWindowSize(window->sdlWindow(), 640, 480);
  window->PollEvents();
  // Sent by hand so the result does not hang on the video driver queueing one. The event carries
  // no size, so 640 x 480 has to come from the window itself.
  WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  EXPECT_EQ(Screen::width(), 640);
  EXPECT_EQ(Screen::height(), 480);
}

TEST_F(WindowTest, MouseIsFingerZeroAndTouchFingersCountFromOne) {
  Mouse(SDL_MOUSEMOTION, 30, 40);
  // Events handed in since the last frame show in Input after BeginFrame, so the checks come after
  // it.
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0) << "hovering is not a touch";
  EXPECT_EQ(Input::mousePosition(), (Vec2{30, 40}));

  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT);  // not the game's
  Finger(SDL_FINGERDOWN, 777, 0.5f, 0.25f);
  Input::BeginFrame();
  // Two, not three: the right button adds no touch. SDL's id 777 becomes number 1 because 0
  // belongs to the mouse.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 200}));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, (Vec2{640, 180})) << "normalised finger positions in drawable pixels";
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  // The mouse events SDL makes up from touches are not a second pointer.
  Mouse(SDL_MOUSEMOTION, 5, 5, 0, SDL_TOUCH_MOUSEID);
  Finger(SDL_FINGERMOTION, 777, 0.25f, 0.5f);
  Mouse(SDL_MOUSEBUTTONUP, 110, 210);
  Finger(SDL_FINGERUP, 777, 0.25f, 0.5f);
  Input::BeginFrame();
  // Released touches are still reported for one frame, with phase Ended and their last position
  // (0.25 * 1280 = 320, 0.5 * 720 = 360), and are gone after the next BeginFrame.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).position, (Vec2{320, 360}));
  EXPECT_EQ(Input::mousePosition(), (Vec2{110, 210}));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);

  Finger(SDL_FINGERDOWN, 778, 0.1f, 0.1f);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1) << "a freed finger number is used again";
}

TEST_F(WindowTest, KeysGoByTheirInputNames) {
  struct Case {
    SDL_Keycode key;
    std::string name;
  };
  const std::vector<Case> cases = {{SDLK_LEFT, "LEFT"},     {SDLK_RIGHT, "RIGHT"},   {SDLK_UP, "UP"},
                                   {SDLK_DOWN, "DOWN"},     {SDLK_SPACE, "SPACE"},   {SDLK_RETURN, "RETURN"},
                                   {SDLK_ESCAPE, "ESCAPE"}, {SDLK_LSHIFT, "LSHIFT"}, {SDLK_a, "A"},
                                   {SDLK_w, "W"},           {SDLK_z, "Z"},           {SDLK_0, "0"},
                                   {SDLK_9, "9"},           {SDLK_F1, ""},           {SDLK_TAB, ""}};
  // SDLK_a is the character 'a' but its name is "A"; F1 and TAB have no input name and give an
  // empty string.
  for (const Case& c : cases) EXPECT_EQ(Window::KeyNameOf(c.key), c.name) << c.name;

  Key(SDLK_d, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown("D"));
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  Key(SDLK_d, true, true);  // auto-repeat is not a new press
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyDown("D"));
  EXPECT_TRUE(Input::GetKey("D"));
  Key(SDLK_d, false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp("D"));
  EXPECT_FALSE(Input::GetKey("D"));
}

TEST_F(WindowTest, LosingFocusReleasesWhatIsHeld) {
  Key(SDLK_LEFT, true);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKey("LEFT"));
  EXPECT_EQ(Input::touchCount(), 2);
  // No release events follow, so the window itself must let go of the key, the mouse button and
  // the finger.
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKey("LEFT"));
  // The touches need a second frame because ended ones are still reported in the first; the key is
  // already free by then.
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(WindowTest, ClosingTheWindowAsksToQuit) {
  EXPECT_FALSE(window->quitRequested());
  WindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_TRUE(window->quitRequested());
  // The first window's flag is already set, so a second one is needed to see that SDL_QUIT, which
  // names no window, sets it as well.
  Window other;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  other.HandleEvent(quit);
  EXPECT_TRUE(other.quitRequested());
}

TEST_F(WindowTest, DrawsAFrameThroughItsBackend) {
  auto backend = window->CreateBackend();
  ASSERT_NE(backend, nullptr);
  DrawList list;
  DrawQuad q;
  q.screenRect = {0, 0, 10, 10};
  list.Add(q);
  backend->Present(list, Screen::width(), Screen::height());
  int w = 0, h = 0;
  // Compares the size the renderer draws at with Screen; the pixels of the quad are not looked at.
  SDL_GetRendererOutputSize(backend->sdlRenderer(), &w, &h);
  EXPECT_EQ(w, Screen::width());
  EXPECT_EQ(h, Screen::height());
}

}  // namespace
