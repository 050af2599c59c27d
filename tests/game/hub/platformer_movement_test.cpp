// The platformer body on the real loop, one physics step per frame: running closes a fixed share
// of the gap each step, the jump and its grace time after leaving the ground, the caps, and the
// gravity that runs after them.
#include "hub/two_d_platformer_movement.h"

#include <gtest/gtest.h>

#include <ostream>

#include "core/boat_control.h"
#include "tests/game/fishing/dive_fixture.h"

namespace deckhand::testing {
namespace {

class PlatformerTest : public DiveFixture {
 protected:
  // A 1 x 1 body whose ground box reaches `reach` below its feet.
  TwoD_PlatformerMovement* MakeBody(engine::Vec2 at, float reach = 0.1f) {
    engine::GameObject* g = world().CreateDormant("Hopper", nullptr);
    g->transform().SetPosition({at.x, at.y, 0});
    auto* rb = g->AddComponent<engine::Rigidbody2D>();
    rb->gravityScale = 0;
    g->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    mover = g->AddComponent<TwoD_PlatformerMovement>();
    mover->groundCheckPosition = {0, -0.5f - reach / 2};
    mover->groundCheckSize = {0.8f, reach};
    mover->groundLayer = engine::LayerMask::GetMask({"Obstacle"});
    world().Activate(std::vector<engine::GameObject*>{g});
    body = rb;
    return mover;
  }
  static void Hold(bool left, bool right) { BoatControl::Instance().Write(ControlSource::Hud, {left, right, false}); }
  engine::Vec2 V() const { return body->velocity(); }

  TwoD_PlatformerMovement* mover = nullptr;
  engine::Rigidbody2D* body = nullptr;
};

TEST_F(PlatformerTest, CreatedItFreezesTheRotationAndCopiesTheSpeed) {
  MakeBody({0, 10});
  EXPECT_TRUE(body->freezeRotation);
  EXPECT_EQ(mover->currentSpeed, 10);
  EXPECT_FALSE(mover->hasJumped);
}

struct RunCase {
  const char* name;
  friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }  // not its raw bytes
  bool left, right;
  float startX, afterOneStep;
};

class PlatformerRunTest : public PlatformerTest, public ::testing::WithParamInterface<RunCase> {};

// In the air, so that nothing but the running rule touches the horizontal speed.
TEST_P(PlatformerRunTest, OneStepClosesRateTimesStepOfTheGap) {
  const RunCase& c = GetParam();
  MakeBody({0, 50});
  Step(1);
  body->SetVelocity({c.startX, 0});
  Hold(c.left, c.right);
  Step(1);
  EXPECT_NEAR(V().x, c.afterOneStep, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, PlatformerRunTest,
                         ::testing::Values(RunCase{"ReleasedAtFullSpeed", false, false, 10, 8.6f},
                                           RunCase{"BothHeldCancel", true, true, 10, 8.6f},
                                           RunCase{"RightFromRest", false, true, 0, 1.4f},
                                           RunCase{"LeftFromRest", true, false, 0, -1.4f},
                                           RunCase{"LeftAgainstRightSpeed", true, false, 10, 7.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The grounding speed presses the body on the ground; the contact takes it up within the step.
TEST_F(PlatformerTest, OnTheGroundItIsPressedToItAndReadyToJump) {
  Obstacle({0, -1}, {20, 2});  // top at y 0
  MakeBody({0, 0.5f});
  Step(30);
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_FALSE(mover->hasJumped);
  EXPECT_NEAR(mover->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(mover->coyoteTimer, 0.2f, 1e-6);
}

TEST_F(PlatformerTest, CapsComeBeforeGravitySoTheFallMayPassTheCapForAStep) {
  MakeBody({0, 100});
  Step(1);
  body->SetVelocity({30, -30});
  Step(1);
  EXPECT_NEAR(V().x, 20, 1e-4) << "30 closes to 25.8, then the cap";
  EXPECT_NEAR(V().y, -21, 1e-4) << "capped at -20, then gravity's step";
  Step(1);
  EXPECT_NEAR(V().y, -21, 1e-4) << "capped again, and gravity again";
}

struct CoyoteCase {
  const char* name;
  friend void PrintTo(const CoyoteCase& c, std::ostream* os) { *os << c.name; }  // not its raw bytes
  int stepsInAir;  // steps off the ground before the step the jump is held in
  bool jumps;
};

class PlatformerCoyoteTest : public PlatformerTest, public ::testing::WithParamInterface<CoyoteCase> {};

// Stepping off a ledge: the body is carried past its edge and falls; the jump is pressed after
// some steps in the air.
TEST_P(PlatformerCoyoteTest, AJumpIsAllowedForTheGraceTimeAfterLeavingTheGround) {
  const CoyoteCase& c = GetParam();
  Obstacle({0, -1}, {4, 2});  // top at y 0, edge at x 2
  MakeBody({0, 0.5f});
  Step(5);
  ASSERT_TRUE(mover->isGrounded());
  body->SetPosition({10, 0.5f});  // past the edge, as a walk off it would leave it
  Step(c.stepsInAir);
  ASSERT_FALSE(mover->isGrounded());
  engine::Input::FeedKey("SPACE", true);
  Step(1);
  EXPECT_EQ(mover->hasJumped, c.jumps);
  if (c.jumps)
    EXPECT_NEAR(V().y, 14, 1e-4) << "the jump's 15, less one step of gravity";
  else
    EXPECT_LT(V().y, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PlatformerCoyoteTest,
                         ::testing::Values(CoyoteCase{"AtOnce", 0, true}, CoyoteCase{"After0_1s", 5, true},
                                           CoyoteCase{"After0_18s", 8, true}, CoyoteCase{"After0_22s", 10, false},
                                           CoyoteCase{"After0_4s", 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformerTest, HeldWhileTheGroundBoxStillTouchesItJumpsAgainFromTheGround) {
  Obstacle({0, -1}, {20, 2});
  MakeBody({0, 0.5f}, 1.0f);  // a tall ground box: still on the ground one step after the jump
  Step(5);
  engine::Input::FeedKey("W", true);
  Step(1);
  ASSERT_TRUE(mover->hasJumped);
  ASSERT_NEAR(V().y, 14, 1e-4);
  Step(1);
  ASSERT_TRUE(mover->isGrounded()) << "the box reaches the ground after the first step up";
  EXPECT_TRUE(mover->hasJumped);
  EXPECT_NEAR(V().y, 14, 1e-4) << "jumped again: 15 less gravity, not 14 less gravity";
}

TEST_F(PlatformerTest, AJumpInTheAirAfterTheGraceTimeIsNotGiven) {
  MakeBody({0, 50});
  Step(20);
  engine::Input::FeedKey("SPACE", true);
  Step(1);
  EXPECT_FALSE(mover->hasJumped);
}

}  // namespace
}  // namespace deckhand::testing
