// Fish on the real loop: swimming (headings, fleeing the hook, glancing off obstacles, the sprite
// flip), health with its hit sound and flash, the catch, and the spawner that keeps the water
// stocked.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/bk_music.h"
#include "engine/audio/audio_output.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "fishing/fish_health.h"
#include "fishing/fish_health_bar.h"
#include "fishing/fish_movement.h"
#include "fishing/hook_attacking.h"
#include "fishing/hook_movement.h"
#include "fishing/object_spawner.h"
#include "tests/game/fishing/dive_fixture.h"
#include "tests/support/test_names.h"

namespace deckhand::testing {
namespace {

// Puts fish built from templates into the test world and steps simulated frames to watch them.
// Spawn places a fish before its first frame; Swimmer also runs that frame and then fixes the
// heading, so movement can be checked against exact positions. Damage goes straight into
// FishHealth, apart from one test with a biting hook, and its effects are read from the log, the
// recorded sounds, the sprite colour and the inventory. SpawnerTest adds a spawner to the same
// set-up and counts the living FishHealth components.
class FishTest : public DiveFixture {
 protected:
  void SetUp() override {
    // The base goes first: it resets the process, points Resources at the test assets and installs
    // physics, so objects made before it would not survive.
    DiveFixture::SetUp();
    MakeInventory();
    Object("BKMusic")->AddComponent<BKMusic>();
    Hud();
    Frames(1);
  }
  template <typename T>
  T* Spawn(const std::string& resource, engine::Vec2 at) {
    engine::GameObject* g = engine::Resources::Instantiate(resource);
    g->transform().SetPosition(at);
    return g->GetComponent<T>();
  }
  // A swimmer whose heading is set and held (no random change for a while).
  FishMovement* Swimmer(engine::Vec2 at, engine::Vec2 heading) {
    auto* fish = Spawn<FishMovement>("Prefabs/Swimmer", at);
    Frames(1);  // its start picks a random heading first
    // The start frame may already have moved and turned the fish, so position and rotation are put
    // back before the heading is fixed. An interval of 100 with its timer at 0 then holds that
    // heading for 100 simulated seconds, far longer than these tests run.
    fish->transform().SetPosition(at);
    fish->transform().SetLocalEulerAngles({});
    fish->moveDirection = heading;
    fish->directionIntervalTime = 100;
    fish->directionIntervalTimer = 0;
    return fish;
  }
  // Counts over the whole list of plays, so the number adds up during a test: 2 after two hits, 3
  // after the killing one.
  static int HitSounds() {
    int n = 0;
    for (const engine::AudioPlay& p : engine::AudioOutput::Plays()) n += p.clip == "Sounds/Hit";
    return n;
  }
  static engine::Color SpriteColour(FishHealth* fish) { return fish->spriteRenderer->color; }
};

TEST_F(FishTest, AHitThatDoesNotKillShowsTheHealthLeftForAMomentOverTheFish) {
  auto* fish = Spawn<FishHealth>("Prefabs/BarredTarget", {2, -12});
  auto* bar = fish->gameObject().GetComponent<FishHealthBar>();
  ASSERT_NE(bar, nullptr);
  Frames(1);
  engine::GameObject* hidden = engine::World::Instance().Find("HealthBar");
  // The bar may be absent or present but inactive before the first hit; the test accepts both.
  EXPECT_TRUE(!hidden || !hidden->activeSelf()) << "no bar shown before a hit";
  fish->dealDamage(1);
  Frames(1);
  engine::GameObject* shown = engine::World::Instance().Find("HealthBar");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->activeSelf());
  auto* slider = shown->GetComponentInChildren<engine::Slider>(true);
  ASSERT_NE(slider, nullptr);
  // The fish starts with 4 health, so one point of damage leaves 3 of 4. The later hit for 2
  // leaves 1, and the hit for 5 goes past zero.
  EXPECT_FLOAT_EQ(slider->value(), 3);
  EXPECT_FLOAT_EQ(slider->maxValue, 4);
  EXPECT_NEAR(shown->transform().position().y, -12 + 0.8f, 1e-3f) << "over the fish";
  fish->transform().SetPosition({5, -14});
  Frames(1);
  EXPECT_NEAR(shown->transform().position().x, 5, 1e-3f) << "and it follows the fish";
  Seconds(1.1f);
  EXPECT_FALSE(shown->activeSelf()) << "gone a moment after the hit";
  fish->dealDamage(2);
  Frames(1);
  // The same object is shown again: the bar is switched off between hits, not destroyed, which is
  // why the pointers to it and its slider still hold here.
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FLOAT_EQ(slider->value(), 1);
  // The handle is taken while the bar lives, since it has to be tested after the bar is destroyed.
  engine::Handle<engine::GameObject> barObject = shown;
  fish->dealDamage(5);  // the killing hit: the fish goes, and its bar with it
  Frames(2);
  EXPECT_FALSE(barObject);
}

TEST_F(FishTest, HealthFiveAndDamageTwoFlashesAndSoundsAtThreeAndOneAndIsCaughtAtMinusOne) {
  auto* fish = Spawn<FishHealth>("Prefabs/Target", {0, -12});
  engine::Handle<engine::GameObject> object = &fish->gameObject();
  Frames(1);
  EXPECT_EQ(fish->currentHealth, 5);
  EXPECT_EQ(fish->previousHealth, 5);
  // Health runs 5, 3, 1 and then -1, so the fish dies on passing zero without landing on it. The
  // sprite is red one frame after a hit and white again 0.15 seconds, or 9 frames, later.
  for (int expected : {3, 1}) {
    fish->dealDamage(2);
    Frames(1);
    EXPECT_EQ(fish->currentHealth, expected);
    EXPECT_EQ(SpriteColour(fish), (engine::Color{1, 0, 0, 1}));
    Seconds(0.15f);
    EXPECT_EQ(SpriteColour(fish), engine::Color::White()) << "white again after the flash";
  }
  EXPECT_EQ(HitSounds(), 2);
  EXPECT_EQ(log.Count("FLAHS"), 2);
  EXPECT_TRUE(inventory->unscaledFish.empty());

  fish->dealDamage(2);
  Frames(1);
  EXPECT_FALSE(object);
  EXPECT_EQ(HitSounds(), 3) << "the killing hit sounds too";
  EXPECT_EQ(log.Count("FLAHS"), 3);
  ASSERT_EQ(inventory->unscaledFish.size(), 1u);
  const FishItemPtr& caught = inventory->unscaledFish.front();
  EXPECT_EQ(caught->fishName, "Test Fish");
  EXPECT_FALSE(caught->scaled);
  // Differing pointers mean that a change to the caught fish, such as marking it scaled, does not
  // reach the shared record.
  EXPECT_NE(caught.get(), Records::Load<FishItem>("Records/Fish/TestFish").get()) << "the catch holds a clone";
}

TEST_F(FishTest, TwoHitsLessThanAFlashApartEndWhiteAfterTheLaterFlash) {
  auto* fish = Spawn<FishHealth>("Prefabs/Target", {0, -12});
  Frames(1);
  fish->dealDamage(1);
  Frames(3);
  fish->dealDamage(1);
  Frames(1);
  EXPECT_EQ(log.Count("FLAHS"), 2);
  // Seconds rounds to whole frames: 0.06 is 3.6 frames and becomes 4, so the two calls run 8
  // frames, where a single 0.12 would run 7. With the frame before them, 9 frames or 0.15 seconds
  // pass after the second hit.
  Seconds(0.06f);
  Seconds(0.06f);
  EXPECT_EQ(SpriteColour(fish), engine::Color::White());
  EXPECT_EQ(fish->currentHealth, 3);
}

TEST_F(FishTest, AHookWithoutDamageResetsItsCooldownButNeitherSoundsNorFlashes) {
  engine::GameObject* hookObject = engine::Resources::Instantiate("Prefabs/Hook");
  hookObject->transform().SetPosition({0, -12});
  // The hook is held in place so that the fish can be spawned right on top of it.
  hookObject->GetComponent<HookMovement>()->moveSpeed = 0;
  auto* bite = hookObject->GetComponent<HookAttacking>();
  bite->damage = 0;
  // Lets the cooldown run out before there is anything to bite. A timer above 0.5 later on can
  // then only come from a new bite, not from the starting value.
  Seconds(1.0f);
  ASSERT_LT(bite->attacktimer, 0);
  auto* fish = Spawn<FishHealth>("Prefabs/Target", {0, -12});
  Seconds(0.1f);
  EXPECT_GT(bite->attacktimer, 0.5f) << "the bite counted";
  EXPECT_EQ(log.Count("Hit a fish"), 1);
  EXPECT_EQ(fish->currentHealth, 5);
  EXPECT_EQ(HitSounds(), 0);
  EXPECT_EQ(log.Count("FLAHS"), 0);
}

TEST_F(FishTest, AFishKilledWithAFullCatchIsLostWithoutAnError) {
  // Fills the inventory to the default capacity of 5, so the kill below has no room for its catch.
  FillCatch(5);
  auto* fish = Spawn<FishHealth>("Prefabs/Target", {0, -12});
  engine::Handle<engine::GameObject> object = &fish->gameObject();
  Frames(1);
  fish->dealDamage(9);
  Frames(1);
  EXPECT_FALSE(object);
  EXPECT_EQ(inventory->unscaledFish.size(), 5u);
  for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(FishTest, AFishHeadingStraightAtANearWallStandsStillWithoutTurningUntilItsNextHeading) {
  // The heading (1, 0) reflects off this face as (-1, 0), and the two add up to zero: no motion,
  // and no direction to turn towards.
  Obstacle({2, -12}, {1, 6});  // its face at x 1.5, within the 2-unit ray
  FishMovement* fish = Swimmer({0, -12}, {1, 0});
  Seconds(0.5f);
  EXPECT_NEAR(fish->transform().position().x, 0, 1e-5);
  EXPECT_NEAR(fish->transform().position().y, -12, 1e-5);
  EXPECT_EQ(fish->transform().rotationZ(), 0);
  // The timer has run for half a second by now, past the shortened interval, so a new heading is
  // due at once.
  fish->directionIntervalTime = 0.05f;
  Seconds(0.1f);
  EXPECT_NE(fish->moveDirection, (engine::Vec2{1, 0})) << "a new heading came";
}

TEST_F(FishTest, AFishGlancesOffAWallItMeetsAtAnAngle) {
  // The face is at x 1. Along the diagonal that is about 1.41 units away, inside the 2-unit ray; a
  // face at 1.5, as in the test before, would be about 2.12 away and missed.
  Obstacle({1.5f, -12}, {1, 6});
  engine::Vec2 heading = engine::Vec2{1, 1}.Normalized();
  FishMovement* fish = Swimmer({0, -12}, heading);
  Seconds(0.25f);
  engine::Vec3 p = fish->transform().position();
  // The heading is about (0.71, 0.71) and its reflection (-0.71, 0.71). Their sum, (0, 1.41), has
  // no x part.
  EXPECT_NEAR(p.x, 0, 1e-4) << "heading plus its reflection: straight along the wall";
  EXPECT_GT(p.y, -12 + 0.3f);
  EXPECT_EQ(fish->moveDirection, heading) << "the heading itself is kept";
}

TEST_F(FishTest, AFishSwimmingStraightAtANearbyHookStopsAndSwimsOnOnceTheHookIsGone) {
  engine::GameObject* hook = Object("Hook", {2, -12});
  // A bare object with a collider on the Hook layer is enough to be noticed. It carries no
  // HookAttacking, so nothing bites during the test.
  hook->layer = engine::LayerMask::NameToLayer("Hook");
  auto* collider = hook->AddComponent<engine::CircleCollider2D>();
  collider->radius = 0.3f;
  collider->isTrigger = true;
  Step(1);
  FishMovement* fish = Swimmer({0, -12}, {1, 0});
  Seconds(0.5f);
  EXPECT_EQ(fish->hookObject.Get(), hook);
  EXPECT_NEAR(fish->transform().position().x, 0, 1e-5) << "heading and flight cancel";
  world().Destroy(hook);
  // With the hook destroyed the fish's handle to it reads empty, and the untouched heading (1, 0)
  // carries it on to the right.
  Seconds(0.5f);
  EXPECT_FALSE(fish->hookObject);
  EXPECT_GT(fish->transform().position().x, 0.5f);
}

TEST_F(FishTest, AFishFarFromTheHookDoesNotFleeAndANoticedHookIsFledWhileWithinReach) {
  engine::GameObject* hook = Object("Hook", {0, -12});
  hook->layer = engine::LayerMask::NameToLayer("Hook");
  hook->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
  Step(1);
  // Both fish swim straight up, so a change in x can only come from fleeing. At 5 units the hook
  // is out of reach, at 1 unit it is within it.
  FishMovement* far = Swimmer({5, -12}, {0, 1});
  FishMovement* near = Swimmer({1, -12}, {0, 1});
  Seconds(0.2f);
  EXPECT_NEAR(far->transform().position().x, 5, 1e-5);
  EXPECT_GT(near->transform().position().x, 1.1f) << "pushed away from the hook while swimming up";
  EXPECT_EQ(near->moveDirection, (engine::Vec2{0, 1}));
}

// The rotation is that of the up axis, so it is the heading's angle less 90 degrees: (1, 0) gives
// -90, written 270, and (-1, 1) gives 135 - 90 = 45.
struct FlipCase {
  engine::Vec2 heading;
  float rotation;  // in [0, 360)
  bool flipped;
};

std::string Name(const FlipCase& c) {
  return "heading_" + testsupport::NamePart(c.heading.x) + "_" + testsupport::NamePart(c.heading.y);
}
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of FlipCase.
void PrintTo(const FlipCase& c, std::ostream* os) { *os << Name(c); }

class FishFlipTest : public FishTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(FishFlipTest, TheUpAxisTurnsToTheMotionAndTheSpriteFlipsWhenSwimmingLeft) {
  const FlipCase& c = GetParam();
  FishMovement* fish = Swimmer({0, -12}, c.heading);
  // At this speed a frame allows over 16000 degrees of turn, so the fish reaches its final
  // rotation in the single frame below.
  fish->rotationSpeed = 1e6f;
  Frames(1);
  // fmod keeps the sign of its first argument, so 720 is added first: -90 becomes 630, and 630
  // leaves 270.
  float rotation = std::fmod(fish->transform().rotationZ() + 720.0f, 360.0f);
  EXPECT_NEAR(rotation, c.rotation, 1e-3);
  EXPECT_EQ(fish->SpriteRenderer->flipY, c.flipped);
}

// The flip follows the sign of x alone: straight up and straight down, where x is 0, stay
// unflipped.
INSTANTIATE_TEST_SUITE_P(Headings, FishFlipTest,
                         ::testing::Values(FlipCase{{1, 0}, 270, false}, FlipCase{{-1, 0}, 90, true},
                                           FlipCase{{0, 1}, 0, false}, FlipCase{{0, -1}, 180, false},
                                           FlipCase{{-1, 1}, 45, true}, FlipCase{{1, -1}, 225, false}),
                         testsupport::CaseName());

TEST_F(FishTest, TurningIsLimitedByTheRotationSpeed) {
  FishMovement* fish = Swimmer({0, -12}, {-1, 0});
  fish->rotationSpeed = 90;
  Seconds(0.5f);
  // Half a second at 90 degrees a second is 45; one frame turns 1.5 degrees, so the tolerance of 2
  // allows for a frame more or less.
  EXPECT_NEAR(fish->transform().rotationZ(), 45, 2) << "towards 90 at 90 degrees a second";
}

class SpawnerTest : public FishTest {
 protected:
  // The spawner is built dormant so that its area, templates and maximum are in place before
  // activation starts it. The box of 10 by 4 around (0, -12) spans x from -5 to 5 and y from -14
  // to -10.
  ObjectSpawner* MakeSpawner(std::vector<std::string> templates, int maximum) {
    engine::GameObject* g = world().CreateDormant("FishSpawner", nullptr);
    g->transform().SetPosition({0, -12});
    g->AddComponent<engine::BoxCollider2D>()->size = {10, 4};
    auto* spawner = g->AddComponent<ObjectSpawner>();
    spawner->objectsToSpawn = std::move(templates);
    spawner->maximumInstance = maximum;
    world().Activate(g);
    return spawner;
  }
  static std::vector<FishHealth*> Live() { return World::Instance().FindObjectsOfType<FishHealth>(); }
  using World = engine::World;
};

TEST_F(SpawnerTest, FillsTheAreaOneEveryIntervalUpToItsMaximumAndReplacesACatchInTheFrameAfterCountingIt) {
  ObjectSpawner* spawner = MakeSpawner({"Prefabs/Target"}, 3);
  // 0.95 seconds is 57 frames and the 0.1 below adds 6, which brackets the first spawn at one
  // second.
  Seconds(0.95f);
  EXPECT_EQ(Live().size(), 0u) << "the first one comes an interval after the start";
  Seconds(0.1f);
  EXPECT_EQ(Live().size(), 1u);
  Seconds(2.0f);
  EXPECT_EQ(Live().size(), 3u);
  EXPECT_EQ(spawner->currentInstance, 3);
  Seconds(2.0f);
  EXPECT_EQ(Live().size(), 3u);
  // The overrun timer is what makes the replacement below quick: once the count drops under the
  // maximum, no further interval has to pass.
  EXPECT_LT(spawner->timer, -0.5f) << "the timer runs on below 0 at the maximum";
  for (FishHealth* fish : Live()) {
    engine::Vec3 p = fish->transform().position();
    EXPECT_GE(p.x, -5);
    EXPECT_LE(p.x, 5);
    EXPECT_GE(p.y, -14);
    EXPECT_LE(p.y, -10);
    EXPECT_EQ(fish->transform().rotationZ(), 0);
  }

  Live().front()->dealDamage(99);
  Frames(1);  // the fish dies; the spawner had already counted this frame
  EXPECT_EQ(Live().size(), 2u);
  EXPECT_EQ(spawner->currentInstance, 3);
  Frames(1);  // counted out at the end of the spawner's frame
  EXPECT_EQ(spawner->currentInstance, 2);
  EXPECT_EQ(Live().size(), 2u);
  // The count fell to 2 at the end of the previous frame and the timer is already below 0, so this
  // frame spawns the replacement.
  Frames(1);
  EXPECT_EQ(spawner->currentInstance, 3);
  EXPECT_EQ(Live().size(), 3u);
  EXPECT_EQ(inventory->unscaledFish.size(), 1u);
}

TEST_F(SpawnerTest, DrawsFromEveryTemplateOfItsList) {
  // A maximum of 40 stays clear of the roughly 20 spawns in 20.5 seconds, so the cap does not cut
  // the draws short. The fixture's fixed random seed makes them repeatable.
  MakeSpawner({"Prefabs/Target", "Prefabs/Swimmer"}, 40);
  Seconds(20.5f);
  std::set<std::string> kinds;
  for (FishHealth* fish : Live()) kinds.insert(fish->gameObject().name);
  EXPECT_EQ(kinds, (std::set<std::string>{"Target", "Swimmer"}));
}

// A template that is there but cannot be built stops that spawn only: one error line names the
// spawner, it tries again an interval later (not every frame), and the other spawner fills the water.
TEST_F(SpawnerTest, ATemplateThatCannotBeBuiltIsLoggedOnceAndTriedAgainAnIntervalLater) {
  ObjectSpawner* broken = MakeSpawner({"Prefabs/Unbuildable"}, 3);
  // Renamed before its first attempt, a second from now, because the expected log line carries the
  // object's name.
  broken->gameObject().name = "BrokenSpawner";
  MakeSpawner({"Prefabs/Target"}, 3);
  Seconds(3.05f);
  EXPECT_EQ(Live().size(), 3u);
  EXPECT_EQ(broken->currentInstance, 0);
  EXPECT_GT(broken->timer, 0.5f) << "the interval starts again after a failed spawn";
  // Attempts fall about a second apart, so several fail in this time, yet the line appears once: a
  // repeated failure is not logged again.
  EXPECT_EQ(log.Count("Update of ObjectSpawner on 'BrokenSpawner' stopped by an exception"), 1);
}

TEST_F(SpawnerTest, AMissingTemplateIsReportedWhenTheSceneLoadsAndLeftOutAndAnEmptyListSpawnsNothing) {
  ObjectSpawner* spawner = MakeSpawner({"Prefabs/NoSuchFish", "Prefabs/Target"}, 5);
  EXPECT_TRUE(log.Contains("FishSpawner: ObjectSpawner.objectsToSpawn names no template 'Prefabs/NoSuchFish'"));
  EXPECT_EQ(spawner->objectsToSpawn, (std::vector<std::string>{"Prefabs/Target"}));
  Seconds(3.1f);
  // Three fish in 3.1 seconds is one for each interval, so the dropped name costs no turn.
  EXPECT_EQ(Live().size(), 3u);

  // A new world removes the three fish, which would otherwise be counted below. It also removes
  // the objects made in SetUp, so the fixture's inventory pointer must not be used from here on.
  engine::World::Reset();
  UIManager::Reset();
  MakeSpawner({}, 5);
  Seconds(3.1f);
  EXPECT_EQ(Live().size(), 0u);
}

}  // namespace
}  // namespace deckhand::testing
