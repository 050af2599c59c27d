// A frame is presented only when something on screen changed: counted through the real frame
// loop with the null backend, for a still screen and for each kind of change; and the world's
// next timer, which tells a resting loop when to wake.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/routine.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "render_test_support.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

class FramePresenting : public ::testing::Test {
 protected:
  // Also called by hand for each case of the table below, since a case leaves the square moved,
  // turned, faded or disabled. Both resets come first so that a second run rebuilds the scene
  // instead of adding to it.
  void SetUp() override {
    World::Reset();
    Renderer::Reset();
    Screen::SetSize(800, 600);
    InstallRenderer();
    // 100 pixels a unit: orthographic size 3 on 600 rows.
    GameObject* cam = World::Instance().CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 3;
    auto picture = std::make_shared<Picture>(render_test::MakeSurface(8, 8, [](int, int) { return render_test::kRed; }), "red");
    red_.picture = picture;
    red_.rect = {0, 0, 8, 8};
    sprite_ = World::Instance().CreateGameObject("Square")->AddComponent<SpriteRenderer>();
    sprite_->sprite = red_;
  }
  void TearDown() override {
    World::Reset();
    Renderer::Reset();
  }
  // Presented frames over `frames` frames, `change` run before each one.
  long Presented(int frames, const std::function<void(int)>& change) {
    std::uint64_t before = Renderer::Instance().presentedFrames();
    for (int i = 0; i < frames; ++i) {
      change(i);
      World::Instance().Frame(kFrame);
    }
    return static_cast<long>(Renderer::Instance().presentedFrames() - before);
  }

  Sprite red_;
  // Owned by the world, so it dangles after World::Reset until SetUp makes the next square.
  SpriteRenderer* sprite_ = nullptr;
};

struct Change {
  const char* name;
  std::function<void(SpriteRenderer&, int frame)> apply;
  long fewest, most;  // presented in 120 frames after the first
};

TEST_F(FramePresenting, PresentsOnlyWhatChangesTheScreen) {
  // The counts follow from 100 pixels a unit. Creeping moves 0.0005 * 100 = 0.05 pixels a frame, 6
  // pixels in 120 frames, so at most 12 half-pixel steps. Drifting covers 4 pixels, at most 8
  // steps. Fading takes 1/120 off the alpha each frame, about 2 of 255 levels, so nearly every
  // frame differs.
  const Change cases[] = {
      {"still", [](SpriteRenderer&, int) {}, 0, 0},
      // A twentieth of a pixel a frame: presented about every eleventh frame, half a pixel on.
      {"creeping 3 pixels a second",
       [](SpriteRenderer& s, int f) { s.transform().SetPosition({0.0005f * static_cast<float>(f), 0, 0}); }, 9, 12},
      {"moving 3 pixels a frame",
       [](SpriteRenderer& s, int f) { s.transform().SetPosition({0.03f * static_cast<float>(f), 0, 0}); }, 120, 120},
      // 2 pixels a second: about every 15 frames, half a pixel on each time.
      {"drifting 2 pixels a second",
       [](SpriteRenderer& s, int f) { s.transform().SetPosition({0.02f * static_cast<float>(f) * kFrame, 0, 0}); }, 6, 9},
      {"fading out over 2 seconds",
       [](SpriteRenderer& s, int f) { s.color = Color::White().WithAlpha(1 - static_cast<float>(f) / 120); }, 110, 120},
      {"flipped once", [](SpriteRenderer& s, int f) { s.flipX = f >= 60; }, 1, 1},
      {"hidden once", [](SpriteRenderer& s, int f) { s.SetEnabled(f < 60); }, 1, 1},
      // Turned, its box's corners swing no further than its half diagonal: it never shows.
      {"turned and swimming just below the screen",
       [](SpriteRenderer& s, int f) {
         // The view ends at y = -3, so -3.1 is 10 pixels under its lower edge. The one present is
         // the square vanishing from where the first frame showed it; the sideways movement after
         // that changes nothing visible.
         s.transform().SetPosition({0.03f * static_cast<float>(f), -3.1f, 0});
         s.transform().SetLocalEulerAngles({0, 0, 30});
       }, 1, 1},
      {"rotated a twentieth of a degree a frame",
       [](SpriteRenderer& s, int f) { s.transform().SetLocalEulerAngles({0, 0, 0.05f * static_cast<float>(f)}); }, 38, 60},
  };
  for (const Change& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    EXPECT_EQ(Presented(1, [](int) {}), 1) << "the first frame is always shown";
    // Presented counts from 0, but f + 1 gives the cases 1 to 120: the first step already differs
    // from the scene just shown, which is how the 3-pixel move reaches 120 of 120, and the fade
    // ends at alpha 0.
    long presented = Presented(120, [&](int f) { c.apply(*sprite_, f + 1); });
    EXPECT_GE(presented, c.fewest);
    EXPECT_LE(presented, c.most);
    // Speaks of the last frame run only. The moving and fading squares still change in frame 120;
    // for the others that frame must fall between presents, so a new speed or length in the table
    // can upset this even when the counts fit.
    EXPECT_EQ(Renderer::Instance().frameChanged(), c.most == 120);
  }
}

TEST_F(FramePresenting, LostContentsAndANewSizeArePresentedAgain) {
  Presented(10, [](int) {});
  EXPECT_EQ(Renderer::Instance().lastFrame().items.size(), 1u) << "the latest frame is kept for screenshots";
  Renderer::Instance().Invalidate();
  // One of ten: the first frame is shown again, and the nine after it match it and are held back.
  EXPECT_EQ(Presented(10, [](int) {}), 1);
  Screen::SetSize(640, 480);
  EXPECT_EQ(Presented(10, [](int) {}), 1);
  Renderer::Instance().SetBackend(std::make_unique<NullBackend>());
  EXPECT_EQ(Presented(10, [](int) {}), 1) << "a new backend has shown nothing yet";
  auto* backend = static_cast<NullBackend*>(Renderer::Instance().backend());
  EXPECT_EQ(backend->framesPresented(), 1u);
}

class Waiter : public Component {
 public:
  Routine WaitScaled(float s) { co_await WaitSeconds(s); }
  Routine WaitReal(float s) { co_await WaitRealSeconds(s); }
  Routine EveryFrame() {
    for (;;) co_await NextFrame();
  }
};

TEST_F(FramePresenting, TheNextTimerTellsARestingLoopWhenToWake) {
  World& world = World::Instance();
  // The only frame of the test: afterwards the clocks stand still, so each wait keeps its full
  // length and the answer is the nearest timer, capped at the 0.08 passed in.
  world.Frame(kFrame);
  EXPECT_DOUBLE_EQ(world.SecondsToNextTimer(0.08), 0.08) << "no timer: the limit";
  auto* waiter = world.CreateGameObject("Waiter")->AddComponent<Waiter>();
  waiter->StartCoroutine(waiter->EveryFrame());
  EXPECT_DOUBLE_EQ(world.SecondsToNextTimer(0.08), 0.08) << "a routine waiting for frames is no timer";
  waiter->Invoke("soon", 0.05f, [] {});
  EXPECT_NEAR(world.SecondsToNextTimer(0.08), 0.05, 1e-6);
  Time::SetTimeScale(0.5f);
  EXPECT_NEAR(world.SecondsToNextTimer(0.08), 0.08, 1e-6) << "half speed: 0.1 real seconds away";
  waiter->StartCoroutine(waiter->WaitReal(0.03f));
  EXPECT_NEAR(world.SecondsToNextTimer(0.08), 0.03, 1e-6);
  Time::SetTimeScale(0);
  // With the 0.05 call gone, the pending waits are 0.03 real and 0.01 scaled. At scale 0 the
  // scaled one can't come due, so 0.03 wins; back at scale 1 the scaled one is the nearest.
  waiter->CancelInvoke();
  waiter->StartCoroutine(waiter->WaitScaled(0.01f));
  EXPECT_NEAR(world.SecondsToNextTimer(0.08), 0.03, 1e-6) << "scaled timers stand still with time";
  Time::SetTimeScale(1);
  EXPECT_NEAR(world.SecondsToNextTimer(0.08), 0.01, 1e-6);
  world.Destroy(&waiter->gameObject(), 0.005f);
  EXPECT_NEAR(world.SecondsToNextTimer(0.08), 0.005, 1e-6) << "a delayed destroy";
}

}  // namespace
