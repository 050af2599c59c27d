// The fishing bot while the boat's scene goes away under it (a level won loads the menu's scene,
// as the monkey met it): the bot says so and ends, touching nothing of the scene that was left.
#include <gtest/gtest.h>

#include <string>

#include "app/fish_autoplay.h"
#include "engine/core/handle.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "fishing/hook_launcher.h"
#include "tests/support/headless_game_test.h"
#include "ui/panels/game_panel.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60;
using State = deckhand::HookLauncher::HookLauncherState;

struct SceneLeft {
  const char* when;
  // Frames after the moment before the scene is left.
  int framesAfter;
  bool midDive;  // the moment: the hook is out (else: the bot's first frame, while it walks)
};

class FishAutoplaySceneLeft : public testsupport::HeadlessGameTest,
                              public ::testing::WithParamInterface<SceneLeft> {
 protected:
  FishAutoplaySceneLeft() : HeadlessGameTest(5, 1280, 720) {}
};

TEST_P(FishAutoplaySceneLeft, EndsTheBotWithTheReason) {
  const SceneLeft& c = GetParam();
  engine::SceneManager::LoadSceneNow("GameScene");
  engine::World::Instance().Frame(kFrame);
  engine::Handle<deckhand::HookLauncher> launcher = engine::World::Instance().FindObjectOfType<deckhand::HookLauncher>();
  ASSERT_TRUE(launcher);
  launcher->setLauncherState(State::Idle);
  deckhand::UIManager::Instance().ShowPanel<deckhand::GamePanel>();
  for (int i = 0; i < 60; ++i) engine::World::Instance().Frame(kFrame);

  int sinceMoment = -1;
  bool left = false;
  deckhand::FishAutoplay bot({}, [&] {
    if (sinceMoment < 0 && (!c.midDive || (launcher && launcher->launcherState() != State::Idle))) sinceMoment = 0;
    if (sinceMoment >= 0 && !left && sinceMoment++ == c.framesAfter) {
      engine::SceneManager::LoadScene("MainScene");
      left = true;
    }
    engine::World::Instance().Frame(kFrame);
  });
  deckhand::FishAutoplay::Report report;
  std::optional<std::string> why = bot.Run(3, report);
  ASSERT_TRUE(left) << "the scene was never left: " << why.value_or("the bot ended well");
  EXPECT_FALSE(launcher) << "the boat's launcher went with its scene";
  ASSERT_TRUE(why.has_value());
  EXPECT_NE(why->find("the boat's scene was left"), std::string::npos) << *why;
}

INSTANTIATE_TEST_SUITE_P(Moments, FishAutoplaySceneLeft,
                         ::testing::Values(SceneLeft{"DuringTheWalk", 2, false}, SceneLeft{"AsTheHookFires", 0, true},
                                           SceneLeft{"MidDive", 45, true}),
                         [](const ::testing::TestParamInfo<SceneLeft>& info) { return std::string(info.param.when); });

}  // namespace
