// The deckhand on the boat on the real loop with physics: walking between the bounds, the three
// station zones found by name with their indicators, and the station step, all gated by the
// launcher being Idle.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/host_link.h"
#include "fishing/hook_movement.h"
#include "hub/interations_handler.h"
#include "hub/player_movement.h"
#include "tests/game/fishing/dive_fixture.h"
#include "tests/support/test_names.h"

namespace deckhand::testing {
namespace {

using State = HookLauncher::HookLauncherState;

// Base for the station tests. zones and movement stay null until a test calls MakeDeckhand, and
// the launcher starts Inactive, so the usual order is zones, deckhand, setLauncherState(Idle),
// then a step or two for physics to report the overlap before Enter is held.
class StationsTest : public DiveFixture {
 protected:
  void SetUp() override {
    DiveFixture::SetUp();
    MakeDiveRig();
  }
  // The deckhand under the boat: a kinematic body, the zone tracker with its collider on a child,
  // one indicator for each station.
  PlayerMovement* MakeDeckhand(float x) {
    // Height 1 is also the height of each Zone. The collider reaches 1.2 up and down and a zone
    // 1.3, so whether they overlap depends on x alone.
    player->transform().SetPosition({x, 1});
    auto* body = player->AddComponent<engine::Rigidbody2D>();
    // Kinematic and without gravity, so nothing pulls the body down and a test can require y to
    // stay exactly 1 while it walks.
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    body->gravityScale = 0;
    // Created dormant so that the three indicators are already set on the tracker when Activate
    // wakes it.
    engine::GameObject* child = world().CreateDormant("Interactions", &player->transform());
    // The collider reaches 0.45 to each side of the deckhand. Tests that place him near a zone's
    // edge depend on this width: at x 3 he covers 2.55 to 3.45.
    child->AddComponent<engine::BoxCollider2D>()->size = {0.9f, 2.4f};
    zones = child->AddComponent<InterationsHandler>();
    zones->fishingIndicator = Object("FishingIndicator");
    zones->scalingIndicator = Object("ScalingIndicator");
    zones->feedingIndicator = Object("FeedingIndicator");
    world().Activate(child);
    // Added after the child is active, because it looks up the zone tracker and the launcher as it
    // is created.
    movement = player->AddComponent<PlayerMovement>();
    movement->playerSpeed = 5;
    return movement;
  }
  // Makes a trigger box that the tracker knows by its object name, so the name decides which
  // station it is. The default width 3 covers x - 1.5 to x + 1.5.
  static engine::GameObject* Zone(const std::string& name, float x, float width = 3) {
    engine::GameObject* g = Object(name, {x, 1});
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->size = {width, 2.6f};
    box->isTrigger = true;
    return g;
  }
  float X() const { return player->transform().position().x; }
  bool Shown(const engine::Handle<engine::GameObject>& indicator) const { return indicator->activeSelf(); }
  void HoldEnter(bool held) { Hud().HoldEnter(held); }

  InterationsHandler* zones = nullptr;
  PlayerMovement* movement = nullptr;
};

// The two lookups are checked with no frame run since MakeDeckhand, so they must be complete at
// creation and not in a first update.
TEST_F(StationsTest, FindsItsLauncherAndZoneTrackerWhenCreatedAndCannotWalkUntilTheLauncherIsIdle) {
  MakeDeckhand(0);
  EXPECT_EQ(movement->HookLauncher.Get(), launcher);
  EXPECT_EQ(movement->interactionsHandler.Get(), zones);
  // The button stays held across the change to Idle. The same hold that moved nothing before must
  // walk afterwards, without a new press.
  Hud().HoldLeft(true);
  Seconds(0.5f);
  EXPECT_EQ(X(), 0) << "the launcher is still Inactive";
  EXPECT_EQ(movement->WalkDirection, 0);
  launcher->setLauncherState(State::Idle);
  Seconds(0.5f);
  // Half a second at speed 5 is 2.5 units. The tolerance of 0.1 is the distance of one physics
  // step, 5 x 0.02.
  EXPECT_NEAR(X(), -2.5f, 0.1f);
  EXPECT_TRUE(movement->IsWalking());
}

// One row of the walking table. direction runs against the x axis: 1 means walking left, towards
// smaller x, -1 means right and 0 means standing.
struct WalkCase {
  bool left, right;
  float startX;
  int direction;
  float endX;  // after 0.5 s at speed 5, bounds -10 .. 10
};

// Labels a row by its buttons and start, such as left_from_ followed by the number's text. Two
// rows with the same buttons and start would get the same label, so keep that pair unique.
std::string Name(const WalkCase& c) {
  const char* held = c.left && c.right ? "both" : c.left ? "left" : c.right ? "right" : "none";
  return std::string(held) + "_from_" + testsupport::NamePart(c.startX);
}
// gtest finds this by argument lookup, so it has to stay in the namespace of WalkCase. Without it
// a failure would print the raw bytes of the row.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << Name(c); }

class WalkTest : public StationsTest, public ::testing::WithParamInterface<WalkCase> {};

// The bounds apply after the step and also without one: from 9 to the right, 2.5 units would give
// 11.5 but x ends at 10, and a deckhand placed at 14 is pulled to 10 with no button held.
TEST_P(WalkTest, TheHudArrowsWalkTheDeckhandBetweenItsBounds) {
  const WalkCase& c = GetParam();
  MakeDeckhand(c.startX);
  launcher->setLauncherState(State::Idle);
  Hud().HoldLeft(c.left);
  Hud().HoldRight(c.right);
  Seconds(0.5f);
  EXPECT_NEAR(X(), c.endX, 0.1f);
  EXPECT_EQ(movement->WalkDirection, c.direction);
  EXPECT_EQ(player->transform().position().y, 1) << "only x changes";
  // Rows that end at a bound are included: x no longer changes there, but the direction is set and
  // the walk timer must still run within its interval.
  if (c.direction != 0) {
    EXPECT_GT(movement->walkTimer, 0);
    EXPECT_LE(movement->walkTimer, movement->walkIntervalSpeed);
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, WalkTest,
                         ::testing::Values(WalkCase{true, false, 0, 1, -2.5f}, WalkCase{false, true, 0, -1, 2.5f},
                                           WalkCase{true, true, 0, 1, -2.5f},  // left wins when both are held
                                           WalkCase{false, false, 3, 0, 3},
                                           WalkCase{true, false, -10, 1, -10},  // at the bound: still walking
                                           WalkCase{false, true, 9, -1, 10},
                                           WalkCase{false, false, 14, 0, 10},  // placed outside: pulled in
                                           WalkCase{true, false, -13, 1, -10}),
                         testsupport::CaseName());

// The zone covers 2.5 to 5.5 and the deckhand at 3 reaches 3.45, so he stands in it from the start
// and no walk is needed to enter.
TEST_F(StationsTest, EnterInTheFishingZoneFiresAndTheDeckhandStaysFrozenWithItsWalkDirectionForTheWholeDive) {
  Zone("Fishing Trigger", 4);
  MakeDeckhand(3);
  launcher->setLauncherState(State::Idle);
  Step(2);
  EXPECT_EQ(zones->lastInteraction, "Fishing Trigger");
  EXPECT_TRUE(Shown(zones->fishingIndicator));
  Hud().HoldRight(true);
  HoldEnter(true);
  Frames(1);  // the walking step runs first, then the launcher fires
  EXPECT_EQ(launcher->launcherState(), State::Firing);
  EXPECT_EQ(movement->WalkDirection, -1);
  // Read after the firing frame, since the walking step of that frame may still have moved him.
  // From here on x must not change at all, although right is still held.
  float x = X();
  Seconds(1.0f);
  EXPECT_EQ(X(), x);
  EXPECT_EQ(movement->WalkDirection, -1) << "kept through the dive";
  EXPECT_EQ(world().FindObjectsOfType<HookMovement>().size(), 1u) << "held enter does not fire twice";
}

// The catch is full before the first physics step, so the zone is never accepted as a station and
// lastInteraction stays empty. The next test fills the catch after the zone was accepted.
TEST_F(StationsTest, EnterInTheFishingZoneWithAFullCatchDoesNothingAndTheIndicatorStaysHidden) {
  Zone("Fishing Trigger", 0);
  MakeDeckhand(0);
  FillCatch(5);
  launcher->setLauncherState(State::Idle);
  HoldEnter(true);
  Seconds(0.3f);
  EXPECT_EQ(launcher->launcherState(), State::Idle);
  EXPECT_FALSE(Shown(zones->fishingIndicator));
  EXPECT_EQ(zones->lastInteraction, "");
}

TEST_F(StationsTest, ACatchThatFillsInTheFishingZoneHidesTheIndicatorAtTheNextStepButKeepsTheZone) {
  Zone("Fishing Trigger", 0);
  MakeDeckhand(0);
  launcher->setLauncherState(State::Idle);
  Step(2);
  ASSERT_TRUE(Shown(zones->fishingIndicator));
  // Filled while he already stands in the zone, so no new entry happens and only the stay check of
  // the next step can hide the indicator.
  FillCatch(5);
  Step(1);
  EXPECT_FALSE(Shown(zones->fishingIndicator));
  EXPECT_EQ(zones->lastInteraction, "Fishing Trigger");
  // lastInteraction still names the fishing zone here, so it is the full catch that must stop the
  // launcher and not a missing station.
  HoldEnter(true);
  Frames(5);
  EXPECT_EQ(launcher->launcherState(), State::Idle) << "a full catch cannot be fished into";
}

// The deckhand walks out of a small zone of another name while staying inside the fishing zone:
// the other zone is logged on entry and at every step inside it, its exit clears the station, and
// the fishing zone's stay check at the next step sets it again.
TEST_F(StationsTest, LeavingAnotherZoneClearsTheStationUntilTheNextStayCheck) {
  // The fishing zone covers -3 to 3 and the deck 0 to 1. The deckhand starts inside both and
  // leaves the deck once his right edge passes 0, at x below -0.45.
  Zone("Fishing Trigger", 0, 6);
  Zone("Deck", 0.5f, 1);
  MakeDeckhand(0);
  launcher->setLauncherState(State::Idle);
  Step(3);
  EXPECT_GE(log.Count("Enter Collision: Deck"), 3) << "on entry and on every step inside";
  EXPECT_EQ(zones->lastInteraction, "Fishing Trigger");
  Hud().HoldLeft(true);
  // Advances one step at a time to stop on the very step of the exit, before the next stay check
  // can set the station again. At 0.1 a step this takes about five steps; 40 only bounds the loop
  // if no exit comes.
  int step = 0;
  while (!log.Contains("Exit Collision: Deck") && step++ < 40) Step(1);
  // Released so that he stays inside the fishing zone for the steps that follow.
  Hud().HoldLeft(false);
  ASSERT_TRUE(log.Contains("Exit Collision: Deck"));
  EXPECT_LT(X(), -0.4f);
  EXPECT_EQ(zones->lastInteraction, "") << "cleared although the deckhand still stands in the fishing zone";
  EXPECT_TRUE(Shown(zones->fishingIndicator)) << "only a station's own exit hides its indicator";
  Step(1);
  EXPECT_EQ(zones->lastInteraction, "Fishing Trigger");
  int inside = log.Count("Enter Collision: Deck");
  Step(3);
  EXPECT_EQ(log.Count("Enter Collision: Deck"), inside) << "nothing more once outside";
}

TEST_F(StationsTest, LeavingAStationZoneHidesItsIndicatorAndClearsIt) {
  Zone("Fishing Trigger", 0);
  MakeDeckhand(0);
  launcher->setLauncherState(State::Idle);
  Step(2);
  ASSERT_TRUE(Shown(zones->fishingIndicator));
  // One second to the right brings him to about x 5, where his left edge at 4.55 is well past the
  // zone's edge at 1.5.
  Hud().HoldRight(true);
  Seconds(1.0f);
  EXPECT_FALSE(Shown(zones->fishingIndicator));
  EXPECT_EQ(zones->lastInteraction, "");
  // A station's exit is handled without a log line; the exit line is written for zones of other
  // names.
  EXPECT_FALSE(log.Contains("Exit Collision: Fishing Trigger"));
}

TEST_F(StationsTest, TheScalingStationNeedsAnUnscaledFishAndLoadsTheFishTable) {
  Zone("Scaling Trigger", 0);
  MakeDeckhand(0);
  launcher->setLauncherState(State::Idle);
  Step(2);
  EXPECT_FALSE(Shown(zones->scalingIndicator));
  EXPECT_EQ(zones->lastInteraction, "");
  // He does not leave and enter again: the stay check of the next step must notice the new fish
  // and offer the station.
  FillCatch(1);
  Step(1);
  EXPECT_TRUE(Shown(zones->scalingIndicator));
  EXPECT_EQ(zones->lastInteraction, "Scaling Trigger");
  HoldEnter(true);
  Frames(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "LoadFishScene");
}

// Feeding differs from firing and from the notices: a held Enter acts again in each frame, so four
// frames give four events.
TEST_F(StationsTest, TheFeedingStationNeedsAScaledFishAndFeedsEveryFrameEnterIsHeld) {
  Zone("Feeding Trigger", 0);
  MakeDeckhand(0);
  int feeds = 0;
  movement->FeedingCustomer.Subscribe([&] { ++feeds; });
  launcher->setLauncherState(State::Idle);
  Step(2);
  EXPECT_FALSE(Shown(zones->feedingIndicator));
  auto scaled = std::make_shared<FishItem>();
  scaled->scaled = true;
  // Scaled fish are added through their own call. The unscaled catch does not open this station,
  // as the notice table checks with two unscaled fish.
  inventory->AddScaledFish(scaled);
  Step(1);
  EXPECT_TRUE(Shown(zones->feedingIndicator));
  HoldEnter(true);
  Frames(4);
  EXPECT_EQ(feeds, 4);
  HoldEnter(false);
  Frames(2);
  EXPECT_EQ(feeds, 4);
  EXPECT_EQ(launcher->launcherState(), State::Idle) << "feeding leaves the deckhand in place";
}

// A station with nothing to do says why in the game's language, once per press of the action,
// and does nothing else; the zone is still the one stood in.
struct NoticeCase {
  const char* name;
  friend void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }  // not its raw bytes
  const char* zone;
  int unscaled;  // fish put in the catch first
  Language language;
  const char* text;
};

class NoticeTest : public StationsTest, public ::testing::WithParamInterface<NoticeCase> {
 protected:
  // mLanguage is static and outlives the fixture, so a Chinese row would otherwise change the
  // texts seen by later tests.
  void TearDown() override {
    LanguageManager::mLanguage = Language::English;
    StationsTest::TearDown();
  }
  // Counts the alerts with exactly this text sent from mark on. Each comparison adds 0 or 1, and
  // other host messages in the same range are passed over.
  static int Alerts(const std::string& text, std::size_t mark) {
    const auto& sent = engine::Host::Link().sent();
    int n = 0;
    for (std::size_t i = mark; i < sent.size(); ++i) n += sent[i].command == "ADShowAlert" && sent[i].parameter == text;
    return n;
  }
};

TEST_P(NoticeTest, AStationWithNothingToDoSaysWhyOncePerPress) {
  const NoticeCase& c = GetParam();
  LanguageManager::mLanguage = c.language;
  Zone(c.zone, 0);
  MakeDeckhand(0);
  int feeds = 0;
  movement->FeedingCustomer.Subscribe([&] { ++feeds; });
  FillCatch(c.unscaled);
  launcher->setLauncherState(State::Idle);
  Step(2);
  // The two fields part here: standingZone names the zone he is in, while lastInteraction stays
  // empty because the station cannot be used.
  EXPECT_EQ(zones->standingZone, c.zone);
  EXPECT_EQ(zones->lastInteraction, "");
  // Taken just before the press, so that messages sent during set-up are not counted.
  std::size_t mark = engine::Host::Link().sent().size();
  HoldEnter(true);
  Seconds(0.5f);
  EXPECT_EQ(Alerts(c.text, mark), 1) << "held, not repeated";
  HoldEnter(false);
  // The release has to be seen by the loop for the next hold to count as a new press.
  Frames(2);
  HoldEnter(true);
  Frames(2);
  EXPECT_EQ(Alerts(c.text, mark), 2) << "a new press says it again";
  HoldEnter(false);
  EXPECT_EQ(launcher->launcherState(), State::Idle);
  EXPECT_EQ(world().FindObjectsOfType<HookMovement>().size(), 0u);
  EXPECT_EQ(feeds, 0);
  EXPECT_NE(engine::SceneManager::GetActiveScene().name, "LoadFishScene");
}

INSTANTIATE_TEST_SUITE_P(
    Stations, NoticeTest,
    ::testing::Values(
        NoticeCase{"FullCatchEn", "Fishing Trigger", 5, Language::English, "Your catch is full: scale some fish first!"},
        NoticeCase{"FullCatchZh", "Fishing Trigger", 5, Language::Chinese, "鱼篓满了，先去刮鳞吧！"},
        NoticeCase{"NothingToScaleEn", "Scaling Trigger", 0, Language::English, "No fish to scale: go fishing first!"},
        NoticeCase{"NothingToScaleZh", "Scaling Trigger", 0, Language::Chinese, "还没有鱼可以刮鳞，先去钓鱼吧！"},
        NoticeCase{"NothingToFeedEn", "Feeding Trigger", 2, Language::English,
                   "No scaled fish to feed: scale some fish first!"},
        NoticeCase{"NothingToFeedZh", "Feeding Trigger", 2, Language::Chinese, "还没有刮好鳞的鱼，先去刮鳞吧！"}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

// The hub shows its start message first; the deckhand reading the HUD must not make one.
TEST_F(StationsTest, WithoutAHudNothingIsHeldAndNoHudIsCreated) {
  Zone("Fishing Trigger", 0);
  MakeDeckhand(0);
  launcher->setLauncherState(State::Idle);
  // Both buttons are held before the HUD is destroyed, so the test also shows that its holds do
  // not outlive it.
  Hud().HoldLeft(true);
  Hud().HoldEnter(true);
  world().DestroyImmediate(&Hud().gameObject());
  Seconds(0.5f);
  // Looked up with FindPanel, which only searches. Calling Hud() here would bring a HUD back and
  // spoil the check.
  EXPECT_EQ(UIManager::Instance().FindPanel("GamePanel"), nullptr);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(launcher->launcherState(), State::Idle);
}

TEST_F(StationsTest, IndicatorsAreHiddenWhenTheSceneStarts) {
  MakeDeckhand(0);
  // Switched on by hand after the tracker was activated, so the hiding has to come from the first
  // frame and not from creation.
  zones->fishingIndicator->SetActive(true);
  EXPECT_TRUE(Shown(zones->fishingIndicator));
  Frames(1);
  EXPECT_FALSE(Shown(zones->fishingIndicator));
  EXPECT_FALSE(Shown(zones->scalingIndicator));
  EXPECT_FALSE(Shown(zones->feedingIndicator));
}

// The deckhand reads the boat's intents, not the HUD: another source (the keys) walks it and
// uses a station with no HUD at all, and the HUD's hold adds to it.
TEST_F(StationsTest, AnyInputSourceWalksTheDeckhandAndUsesTheStations) {
  Zone("Fishing Trigger", 0);
  MakeDeckhand(0);
  world().DestroyImmediate(&Hud().gameObject());
  launcher->setLauncherState(State::Idle);
  // The fields are left, right and enter in that order. Only the Keys source writes here, as the
  // HUD was destroyed above.
  BoatControl::Instance().Write(ControlSource::Keys, {false, true, false});
  Seconds(0.5f);
  EXPECT_NEAR(X(), 2.5f, 0.1f);
  EXPECT_EQ(movement->WalkDirection, -1);
  EXPECT_EQ(UIManager::Instance().FindPanel("GamePanel"), nullptr);

  Hud().HoldLeft(true);  // left on the HUD, right on the keys: left wins
  Frames(1);
  EXPECT_EQ(movement->WalkDirection, 1);
  Hud().HoldLeft(false);
  // An empty write releases whatever the keys held. Both sources must let go before the direction
  // can return to 0.
  BoatControl::Instance().Write(ControlSource::Keys, {});
  Seconds(0.5f);
  EXPECT_EQ(movement->WalkDirection, 0);

  // The walk took him to about 2.5, outside the zone that ends at 1.5, so he is put back and given
  // two steps to be found in it again.
  player->transform().SetPosition({0, 1});
  Step(2);
  ASSERT_EQ(zones->lastInteraction, "Fishing Trigger");
  BoatControl::Instance().Write(ControlSource::Keys, {false, false, true});
  Frames(1);
  EXPECT_EQ(launcher->launcherState(), State::Firing);
}

// A HUD that is hidden sees no release of its buttons, so it lets go when it hides.
TEST_F(StationsTest, AHudThatHidesLetsGoOfWhatItHeld) {
  MakeDeckhand(0);
  launcher->setLauncherState(State::Idle);
  GamePanel* hud = UIManager::Instance().ShowPanel<GamePanel>();
  Frames(1);
  hud->HoldRight(true);
  Seconds(0.5f);
  float walked = X();
  EXPECT_GT(walked, 2.0f);
  // Deactivates the object without calling HoldRight(false), so letting go must happen as part of
  // hiding.
  hud->gameObject().SetActive(false);
  EXPECT_FALSE(hud->RightBtnDown);
  // The panel's flag and the shared control are checked apart: clearing only the flag would leave
  // the deckhand walking.
  EXPECT_FALSE(BoatControl::Instance().RightHeld());
  Seconds(0.5f);
  EXPECT_EQ(X(), walked);
}

}  // namespace
}  // namespace deckhand::testing
