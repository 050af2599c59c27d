// The free-roam controller on the real loop: the axes move it, left Shift boosts one frame, and
// the ground ray keeps it at the height of what lies below.
#include "hub/player_control.h"

#include <gtest/gtest.h>

#include "hub/character_controller.h"
#include "tests/game/fishing/dive_fixture.h"

namespace deckhand::testing {
namespace {

class PlayerControlTest : public DiveFixture {
 protected:
  PlayerControl* MakeWalker(engine::Vec2 at) {
    engine::GameObject* g = Object("Walker", at);
    g->AddComponent<engine::BoxCollider2D>()->size = {1, 2};
    g->AddComponent<CharacterController>();
    control = g->AddComponent<PlayerControl>();
    control->speed = 4;
    return control;
  }
  engine::Vec3 At() const { return control->transform().position(); }
  PlayerControl* control = nullptr;
};

TEST_F(PlayerControlTest, TheHorizontalAxisWalksItAndTheGroundRayPutsItOnWhatLiesBelow) {
  Obstacle({0, -3}, {40, 2});  // top at y -2
  MakeWalker({0, 3});
  Step(1);
  EXPECT_NEAR(At().y, -2, 1e-4) << "brought to the ground's height";
  EXPECT_EQ(control->walk, 4) << "walk takes the speed on start";
  engine::Input::FeedKey("RIGHT", true);
  Step(50);  // one second
  EXPECT_NEAR(At().x, 4, 0.1f);
  EXPECT_NEAR(At().y, -2, 1e-4);
  EXPECT_EQ(control->dir, (engine::Vec3{1, 0, 0}));
}

TEST_F(PlayerControlTest, LeftShiftBoostsOnlyTheFrameItGoesDown) {
  Obstacle({0, -3}, {40, 2});
  MakeWalker({0, -1});
  Step(1);
  engine::Input::FeedKey("RIGHT", true);
  Step(1);
  float x = At().x;
  engine::Input::FeedKey("LSHIFT", true);
  Step(1);
  EXPECT_EQ(control->speed, 6);
  EXPECT_NEAR(At().x - x, 6 * 0.02f, 1e-4);
  Step(1);
  EXPECT_EQ(control->speed, 4) << "held, it boosts no more";
}

TEST_F(PlayerControlTest, WithNothingBelowItKeepsItsHeight) {
  MakeWalker({2, 5});
  Step(5);
  EXPECT_EQ(At().y, 5);
  EXPECT_EQ(control->dirY.y, 0);
}

}  // namespace
}  // namespace deckhand::testing
