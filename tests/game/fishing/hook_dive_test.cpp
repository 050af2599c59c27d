// The hook on the real loop with physics: the height limit while diving, obstacles that stop it
// only in deep water, steering, the return flight, the bite's cooldown and what the trail and
// the return line show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/physics_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/trail_renderer.h"
#include "fishing/fish_health.h"
#include "fishing/hook_attacking.h"
#include "fishing/hook_movement.h"
#include "fishing/hook_trail_manager.h"
#include "tests/game/fishing/dive_fixture.h"
#include "tests/support/test_names.h"

namespace deckhand::testing {
namespace {

using State = HookLauncher::HookLauncherState;

// Lets a hook fly through the physics world and checks its position, heading, bites and lines
// after set stretches of time. Most tests make the hook directly from its prefab, which leaves out
// the launcher and its timing; the first test fires it from a boat to cover the height limit. The
// HUD's hold buttons steer it, and RetractHook turns the dive into a return. The suites for
// obstacles, steering and biting share the inventory, stats and HUD made in SetUp.
class HookDiveTest : public DiveFixture {
 protected:
  void SetUp() override {
    DiveFixture::SetUp();
    MakeInventory();
    MakeStats();
    Hud();
    Frames(1);
  }
  // A hook on its own, as the launcher makes it, heading straight down.
  HookMovement* Hook(engine::Vec2 at, float moveSpeed = 4) {
    engine::GameObject* g = engine::Resources::Instantiate("Prefabs/Hook");
    g->transform().SetPosition(at);
    auto* movement = g->GetComponent<HookMovement>();
    movement->moveSpeed = moveSpeed;
    return movement;
  }
  static engine::Vec3 At(const engine::Component* c) { return c->transform().position(); }
};

TEST_F(HookDiveTest, AHookFiredAboveTheLimitIsAtTheLimitAfterItsFirstDivingFrameAndDivesOnFromThere) {
  MakeCamera();
  MakeBoat({0, -2});
  Frames(1);
  // The launcher is taken through Idle before Firing, and the hook is there as soon as Firing is
  // set, before any frame has run.
  launcher->setLauncherState(State::Idle);
  launcher->setLauncherState(State::Firing);
  HookMovement* hook = launcher->currentHookMovement.Get();
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(hook->maxYPosition, -9);
  Frames(1);
  // The boat sits at y -2, far above the limit of -9. One frame at speed 4 covers only about 0.07
  // units, so reaching -9 exactly shows that the hook was set to the limit and did not fly there.
  EXPECT_FLOAT_EQ(At(hook).y, -9);
  EXPECT_FLOAT_EQ(At(hook).x, 0);
  EXPECT_EQ(hook->GetComponent<engine::Rigidbody2D>()->gravityScale, 0) << "the hook does not fall, it flies";
  Seconds(0.5f);
  // Half a second at speed 4 is 2 units, so about -11. The tolerance of 0.15 covers roughly two
  // frames of flight.
  EXPECT_NEAR(At(hook).y, -9 - 4 * 0.5f, 0.15f) << "on along its down axis at the rod's speed";
  EXPECT_NEAR(hook->moveDirection.y, -4, 1e-4);
}

// stopsBelow is read only when stops is true; the free-flying case leaves it at 0.
struct ObstacleCase {
  float hookY;
  bool stops;
  float stopsBelow;  // the hook waits between this and 0.1 below it
};

std::string Name(const ObstacleCase& c) { return "hook_at_" + testsupport::NamePart(c.hookY); }
void PrintTo(const ObstacleCase& c, std::ostream* os) { *os << Name(c); }

class HookObstacleTest : public HookDiveTest, public ::testing::WithParamInterface<ObstacleCase> {};

// An obstacle 0.6 below the hook: above y -15 the hook flies through it, below it the hook waits
// (a hook just above -15 goes on until it is in deep water).
TEST_P(HookObstacleTest, AnObstacleDirectlyAheadStopsTheHookOnlyInDeepWater) {
  const ObstacleCase& c = GetParam();
  // The box is 1 high with its centre 1.1 below the hook, which puts its top 0.6 below.
  Obstacle({0, c.hookY - 1.1f}, {0.6f, 1});
  HookMovement* hook = Hook({0, c.hookY});
  Seconds(0.5f);
  if (c.stops) {
    EXPECT_LE(At(hook).y, c.stopsBelow + 1e-4f);
    EXPECT_GE(At(hook).y, c.stopsBelow - 0.1f);
    EXPECT_EQ(hook->moveDirection, (engine::Vec2{}));
  } else {
    // Unhindered, the hook covers 2 units in this time. Being more than 1.5 lower puts it past the
    // obstacle's top and inside or beyond the box.
    EXPECT_LT(At(hook).y, c.hookY - 1.5f);
  }
}

// The case at -14.9 covers the border: the hook starts above deep water, so it moves on to -15 and
// waits there, although the obstacle's top is only at -15.5. The two deeper hooks stop where they
// start.
INSTANTIATE_TEST_SUITE_P(Depths, HookObstacleTest,
                         ::testing::Values(ObstacleCase{-10, false, 0}, ObstacleCase{-14.9f, true, -15},
                                           ObstacleCase{-16, true, -16}, ObstacleCase{-22, true, -22}),
                         testsupport::CaseName());

// The rock's top is at -16.6, so the hook is held from the start. Half a second of steering at 200
// degrees a second turns it by about 100 degrees, its down axis swings to the right and off the
// rock, and it moves again without any reset.
TEST_F(HookDiveTest, AStoppedHookStillSteersAndGoesOnOnceItsWayIsClear) {
  Obstacle({0, -17.1f}, {0.6f, 1});
  HookMovement* hook = Hook({0, -16});
  Seconds(0.3f);
  ASSERT_NEAR(At(hook).y, -16, 0.02f);
  Hud().HoldRight(true);
  Seconds(0.5f);
  Hud().HoldRight(false);
  EXPECT_GT(hook->transform().rotationZ(), 60);
  Seconds(0.5f);
  EXPECT_GT(At(hook).x, 1) << "turned away from the rock, it flies on to the right";
}

struct SteerCase {
  bool left, right;
  float turn;  // expected sign of the change of heading
};

// Both buttons are tested first, since either single test would also match that case.
std::string Name(const SteerCase& c) { return c.left && c.right ? "both" : c.left ? "left" : c.right ? "right" : "none"; }
void PrintTo(const SteerCase& c, std::ostream* os) { *os << Name(c); }

class HookSteerTest : public HookDiveTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(HookSteerTest, TheHudButtonsTurnTheHeading) {
  const SteerCase& c = GetParam();
  HookMovement* hook = Hook({0, -12});
  // Lets the hook start before a button is held, so the quarter second below is spent entirely on
  // steering.
  Frames(1);
  Hud().HoldLeft(c.left);
  Hud().HoldRight(c.right);
  Seconds(0.25f);
  float heading = hook->transform().rotationZ();
  if (c.turn == 0) {
    EXPECT_EQ(heading, 0);
    EXPECT_NEAR(hook->moveDirection.x, 0, 1e-5);
  } else {
    // 200 degrees a second for 0.25 s is 50 degrees, with 4 degrees allowed for timing. A positive
    // angle swings the down axis to the right, so the sideways motion must carry the same sign as
    // the turn.
    EXPECT_NEAR(heading, c.turn * 200 * 0.25f, 200 * 0.02f);
    EXPECT_GT(hook->moveDirection.x * c.turn, 0) << "right swings a downward hook to the right, left to the left";
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, HookSteerTest,
                         ::testing::Values(SteerCase{false, false, 0}, SteerCase{true, true, 0},
                                           SteerCase{false, true, 1}, SteerCase{true, false, -1}),
                         testsupport::CaseName());

TEST_F(HookDiveTest, TheReturnFliesStraightBackThroughObstaclesAndTurnsToFaceItsWay) {
  engine::GameObject* point = Object("FiringPoint", {0, 2});
  Obstacle({0, -12}, {4, 1});
  HookMovement* hook = Hook({0, -16});
  // Starts the hook lying sideways, so the return has a quarter turn to make up: 90 degrees at 600
  // a second take 0.15 s, within the 0.25 s that follow.
  hook->transform().SetLocalEulerAngles({0, 0, 90});
  hook->retractionSpeed = 6;
  hook->RetractHook(&point->transform());
  Seconds(0.25f);
  EXPECT_NEAR(hook->transform().rotationZ(), 0, 1e-3) << "600 degrees a second bring it round in 0.15 s";
  EXPECT_NEAR(hook->moveDirection.y, 6, 1e-3);
  // Together with the first quarter second this makes 3 s, and 3 s at speed 6 cover the 18 units
  // from -16 up to 2.
  Seconds(2.75f);
  EXPECT_NEAR(At(hook).y, 2, 0.3f) << "no height limit and no stop on the way back";
  hook->EnableControls();
  EXPECT_FALSE(hook->isRetracting);
}

// A return faster than the reach test's 0.3 per physics step still ends at the firing point
// rather than jumping across it for ever.
TEST_F(HookDiveTest, AFastReturnLandsOnTheFiringPointInsteadOfJumpingAcrossIt) {
  engine::GameObject* point = Object("FiringPoint", {0, 2});
  HookMovement* hook = Hook({0, -16});
  // Neither 0.4 short nor 0.4 across is within the reach of 0.3, so the hook can land only if its
  // last step is shortened to the distance that is left.
  hook->retractionSpeed = 40;  // 0.8 a physics step: 18 units end 0.4 short, then 0.4 across
  hook->RetractHook(&point->transform());
  // The flight itself takes about 0.45 s, so the hook also has to stay at the point for the rest
  // of this time.
  Seconds(1.5f);
  engine::Vec3 gap = At(hook) - point->transform().position();
  EXPECT_LE(engine::Vec2(gap.x, gap.y).Length(), 0.3f);
  EXPECT_GT(hook->retractionSpeed, 30) << "the rod's speed itself is left as it is";
}

class HookBiteTest : public HookDiveTest {
 protected:
  FishHealth* Fish(engine::Vec2 at) {
    engine::GameObject* g = engine::Resources::Instantiate("Prefabs/Target");
    g->transform().SetPosition(at);
    return g->GetComponent<FishHealth>();
  }
  // Fish are put straight onto the hook or away from it, so each entry happens at a known moment.
  static void MoveTo(FishHealth* fish, engine::Vec2 at) { fish->transform().SetPosition(at); }
};

// The first bite is possible 0.7 s after the hook exists; entries within the cooldown are lost,
// not kept for later; staying inside bites nothing more.
TEST_F(HookBiteTest, AFishIsBittenOnEntryAtMostOncePerCooldown) {
  // Counted from the hook's creation, early enters at 0.3 s and a at 0.8 s, on either side of the
  // 0.7 s wait. The bite on a takes 5 - 2 = 3, and b enters 0.5 s after it, within the next
  // cooldown.
  HookMovement* hook = Hook({0, -12}, 0);
  auto* bite = hook->GetComponent<HookAttacking>();
  bite->damage = 2;
  FishHealth* early = Fish({5, -12});
  FishHealth* a = Fish({5, -14});
  FishHealth* b = Fish({5, -16});
  Seconds(0.3f);
  MoveTo(early, {0, -12});
  Seconds(0.1f);
  EXPECT_EQ(early->currentHealth, 5) << "too early in the dive";
  MoveTo(early, {5, -12});
  Seconds(0.4f);

  MoveTo(a, {0, -12});
  Seconds(0.1f);
  EXPECT_EQ(a->currentHealth, 3);
  EXPECT_EQ(log.Count("Hit a fish"), 1);
  Seconds(0.4f);
  MoveTo(b, {0, -12});
  Seconds(0.1f);
  EXPECT_EQ(b->currentHealth, 5) << "0.5 s after the first bite the cooldown still runs";
  Seconds(1.0f);
  EXPECT_EQ(b->currentHealth, 5) << "the lost entry is not made up for while the fish stays";
  EXPECT_EQ(a->currentHealth, 3);
  // Contact counts only on entry, so b has to leave and come back. By now more than a second has
  // passed since the bite on a.
  MoveTo(b, {5, -16});
  Seconds(0.1f);
  MoveTo(b, {0, -12});
  Seconds(0.1f);
  EXPECT_EQ(b->currentHealth, 3) << "out and in again after the cooldown";
  EXPECT_EQ(log.Count("Hit a fish"), 2);
}

TEST_F(HookBiteTest, AReturningHookBitesNothingAndOtherTagsAreIgnored) {
  HookMovement* hook = Hook({0, -12}, 0);
  auto* bite = hook->GetComponent<HookAttacking>();
  bite->damage = 2;
  FishHealth* fish = Fish({5, -12});
  FishHealth* untagged = Fish({5, -14});
  untagged->gameObject().tag = "Untagged";
  // Lets the first cooldown run out, so that neither fish can be spared for that reason. The first
  // keeps its health because of its tag, the second, correctly tagged, because the hook is
  // returning.
  Seconds(1.0f);
  MoveTo(untagged, {0, -12});
  Seconds(0.1f);
  EXPECT_EQ(untagged->currentHealth, 5);
  bite->isRetracting = true;
  MoveTo(fish, {0, -12});
  Seconds(0.1f);
  EXPECT_EQ(fish->currentHealth, 5);
  EXPECT_EQ(log.Count("Hit a fish"), 0);
}

TEST_F(HookDiveTest, TheTrailLastsTheDivePlusItsBufferAndTheReturnLineRunsFromTheStartPointToTheHook) {
  HookMovement* hook = Hook({0, -12}, 0);
  auto* trails = hook->GetComponent<HookTrailManager>();
  engine::TrailRenderer* trail = trails->trailRenderer.Get();
  engine::LineRenderer* line = trails->lineRenderer.Get();
  ASSERT_TRUE(trail && line) << "found among the hook's children";
  EquipRod(4, 5, 5);
  trails->width = 0.25f;
  // The new rod and width reach the two renderers during this frame, so they are set before it and
  // read after it.
  Frames(1);
  EXPECT_EQ(trail->time, 3 + 5);
  EXPECT_EQ(trail->startWidth, 0.25f);
  EXPECT_EQ(trail->endWidth, 0.25f);
  EXPECT_TRUE(trail->enabled());
  EXPECT_EQ(line->startWidth, 0.25f);
  EXPECT_EQ(line->GetPosition(0), (engine::Vec3{1, 2, 0})) << "before the return the template's points stay";
  EXPECT_EQ(line->GetPosition(1), (engine::Vec3{3, 4, 0}));

  engine::GameObject* start = Object("Start", {2, 1});
  // From this call on the trail is switched off and the line is drawn instead, its first point
  // taken from the given start and its second from the hook point, which sits 0.5 above the hook's
  // own position.
  trails->enableRetractionLine(&start->transform());
  Frames(1);
  EXPECT_FALSE(trail->enabled());
  EXPECT_TRUE(line->enabled());
  EXPECT_EQ(line->GetPosition(0), (engine::Vec3{2, 1, 0}));
  engine::Vec3 eye = trails->hookPoint->position();
  EXPECT_EQ(line->GetPosition(1), eye);
  EXPECT_NEAR(eye.y, At(hook).y + 0.5f, 1e-4) << "the line ends at the hook point";
}

}  // namespace
}  // namespace deckhand::testing
