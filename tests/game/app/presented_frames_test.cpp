// The real game presents a frame only when its screen changed: the privacy screen waiting for an
// answer shows its first frame and then nothing, while the boat during a dive presents every frame.
// Counted through the real frame loop on simulated time with the null backend.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"
#include "fishing/hook_launcher.h"
#include "tests/support/headless_game_test.h"
#include "ui/panels/game_panel.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class PresentedFrames : public testsupport::HeadlessGameTest {
 protected:
  PresentedFrames() : HeadlessGameTest(5, 1280, 720) {}
  static long Presented(int frames, const std::function<void(int)>& before = {}) {
    std::uint64_t start = engine::Renderer::Instance().presentedFrames();
    for (int i = 0; i < frames; ++i) {
      if (before) before(i);
      engine::World::Instance().Frame(kFrame);
    }
    return static_cast<long>(engine::Renderer::Instance().presentedFrames() - start);
  }
};

TEST_F(PresentedFrames, AStillScreenIsPresentedOnce) {
  engine::SceneManager::LoadSceneNow("QPrivacyPolicy");
  Presented(30);  // the panel's appearance
  EXPECT_EQ(Presented(300), 0) << "five seconds of a screen waiting for the player";
  engine::Renderer::Instance().Invalidate();
  EXPECT_EQ(Presented(60), 1) << "shown again when the window lost it";
}

TEST_F(PresentedFrames, TheBoatDuringADiveIsPresentedEveryFrame) {
  using State = deckhand::HookLauncher::HookLauncherState;
  engine::SceneManager::LoadSceneNow("GameScene");
  engine::World::Instance().Frame(kFrame);
  auto* launcher = engine::World::Instance().FindObjectOfType<deckhand::HookLauncher>();
  ASSERT_NE(launcher, nullptr);
  launcher->setLauncherState(State::Idle);
  deckhand::UIManager::Instance().ShowPanel<deckhand::GamePanel>();
  Presented(60);
  launcher->setLauncherState(State::Firing);
  deckhand::GamePanel* hud = deckhand::UIManager::Instance().GetPanel<deckhand::GamePanel>();
  long presented = Presented(120, [&](int frame) {
    bool right = (frame / 40) % 2 == 0;
    hud->HoldRight(right);
    hud->HoldLeft(!right);
  });
  EXPECT_EQ(presented, 120) << "the camera follows the hook down";
}

}  // namespace
