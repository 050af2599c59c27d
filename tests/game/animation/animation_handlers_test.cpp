// The animation handlers on the real loop: the entity handler's length table from a real
// animator, the sequential handler's schedules on real seconds (two plays overlap, one stop
// cancels both), the concurrent handler's longest entry, and the warnings for unknown names.
#include <gtest/gtest.h>

#include "animation/concurrent_animation_handler.h"
#include "animation/entity_animation_handler.h"
#include "animation/sequential_animation_handler.h"
#include "engine/anim/animator_controller.h"
#include "tests/game/animation/animation_fixture.h"

namespace deckhand::testing {
namespace {

// Plays a group from its update, as the state master does.
struct Player : engine::Component {
  // Not owned, and must be set before plays rises above zero, since Update calls it unchecked.
  AnimationHandler* handler = nullptr;
  std::string group;
  // Frames that still have to start the group; at zero the player does nothing.
  int plays = 0;
  double lastPlay = 0;
  // Starts at most one play a frame. The time is taken just before the call, so the schedule's
  // offsets can be measured from lastPlay.
  void Update() override {
    if (plays <= 0) return;
    --plays;
    lastPlay = engine::Time::realtimeSinceStartup();
    handler->playAnimation(group);
  }
};

// Adds builders for group tests: Part makes a leaf handler that records its calls, Entry ties a
// clip name to one, and Group fills either kind of group, since both have the same two fields.
class HandlersTest : public AnimationFixture {
 protected:
  RecordingHandler* Part(const std::string& name, std::map<std::string, float> lengths) {
    auto* h = engine::World::Instance().CreateGameObject(name)->AddComponent<RecordingHandler>();
    h->lengths = std::move(lengths);
    return h;
  }
  static AnimationGroupEntry Entry(const std::string& name, RecordingHandler* h) { return {name, h}; }
  template <typename G>
  static G Group(const std::string& name, std::vector<AnimationGroupEntry> entries) {
    G g;
    g.AnimationGroupName = name;
    g.animations = std::move(entries);
    return g;
  }
};

TEST_F(HandlersTest, EntityHandlerReportsItsControllersClips) {
  // Created dormant so that the animator has its controller before the handler wakes.
  engine::GameObject* g = engine::World::Instance().CreateDormant("Body", nullptr);
  auto* animator = g->AddComponent<engine::Animator>();
  animator->controller = engine::AnimatorController::FromJson(
      engine::Json::parse(R"({"clips": [{"name": "A", "length": 2}, {"name": "B", "length": 1}]})"), "Animations/AB",
      "animations/AB.json");
  auto* h = g->AddComponent<EntityAnimationHandler>();
  engine::World::Instance().Activate(g);
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(h->getAnimationLength("A"), 2);
  EXPECT_FLOAT_EQ(h->getAnimationLength("B"), 1);
  EXPECT_FLOAT_EQ(h->getAnimationLength("C"), -1);
  EXPECT_TRUE(log.Contains("[EntityAnimationHandler] Animation \"C\" does not exist in animator controller 'Animations/AB'!"));
  EXPECT_THROW(h->getAnimationLength(""), MissingAnimationError);

  h->playAnimation("B");
  EXPECT_EQ(animator->currentState(), "B");
  EXPECT_EQ(h->getCurrentAnimation(), "B");
  // Three frames of 0.1 s bring the state to 0.3 s; a restart by the second play would put it back
  // to 0.
  Frames(3);
  h->playAnimation("B");
  EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-5) << "playing again continues";
  h->stopAllAnimations();
  EXPECT_FLOAT_EQ(animator->speed, 0) << "the pose freezes";
  EXPECT_EQ(h->getCurrentAnimation(), "");
  // At speed 0 these two frames add nothing, so the time is still 0.3 s. The next play of the same
  // clip sets the speed back to 1.
  Frames(2);
  EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-5);
  h->playAnimation("B");
  EXPECT_FLOAT_EQ(animator->speed, 1);
  // The earlier lookup of C logged a similar line, which would satisfy the check below if it were
  // kept.
  log.Clear();
  h->playAnimation("C");
  EXPECT_TRUE(log.Contains("does not exist in"));
  EXPECT_EQ(animator->currentState(), "B");
}

// With no animator there is no controller to name in a warning: lengths are -1, and play and stop
// do nothing.
TEST_F(HandlersTest, EntityHandlerWithoutAnAnimatorIsSilent) {
  auto* h = engine::World::Instance().CreateGameObject("Ghost")->AddComponent<EntityAnimationHandler>();
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(h->getAnimationLength("A"), -1);
  h->playAnimation("A");
  h->stopAllAnimations();
  EXPECT_TRUE(log.Lines().empty());
}

// Each entry starts at the sum of the lengths before it, with -1 counted as 0: Step at 0 s, Wave
// at 1 s, Kick at 1 s, and the group ends at 1.5 s. Every play adds its own schedule without
// cancelling an earlier one.
TEST_F(HandlersTest, SequentialGroupsPlayOnRealSecondsAndStopCancelsEverySchedule) {
  RecordingHandler* legs = Part("Legs", {{"Step", 1}, {"Kick", 0.5f}});
  RecordingHandler* arms = Part("Arms", {});
  auto* seq = engine::World::Instance().CreateGameObject("Dance")->AddComponent<SequentialAnimationHandler>();
  seq->sequentialAnimationGroups = {
      Group<SequentialAnimationGroup>("Routine", {Entry("Step", legs), Entry("Wave", arms), Entry("Kick", legs)})};
  Frames(1);  // start: the length table
  EXPECT_FLOAT_EQ(seq->getAnimationLength("Routine"), 1.5f) << "entries of no length add nothing";

  // On scaled time the entries at 1 s would need 40 frames of 0.1 s, far more than this test runs
  // before it checks them.
  engine::Time::SetTimeScale(0.25f);  // schedules run on real seconds
  auto* player = seq->gameObject().AddComponent<Player>();
  player->handler = seq;
  player->group = "Routine";
  player->plays = 2;  // two frames, 0.1 s apart: two full schedules
  Frames(1);
  // Copied now because the player's second play overwrites lastPlay one frame later.
  double t0 = player->lastPlay;
  EXPECT_EQ(seq->getCurrentAnimation(), "Routine");
  EXPECT_EQ(seq->pendingPlays(), 2u) << "the entry at 0 s played in the same frame";
  Frames(1);
  // The second play adds three entries and its Step runs at once, so two more wait beside the
  // first two.
  EXPECT_EQ(seq->pendingPlays(), 4u);
  // 1.2 s is enough for both schedules, whose last entries fall at 1.0 s and 1.1 s after t0. Legs
  // then has two Steps and two Kicks, arms two Waves.
  Frames(12);
  ASSERT_EQ(legs->playedAt.size(), 4u);
  ASSERT_EQ(arms->playedAt.size(), 2u);
  EXPECT_NEAR(legs->playedAt[0] - t0, 0.0, 1e-6);
  EXPECT_NEAR(legs->playedAt[1] - t0, 0.1, 1e-6);
  EXPECT_NEAR(arms->playedAt[0] - t0, 1.0, 1e-6);
  EXPECT_NEAR(legs->playedAt[2] - t0, 1.0, 1e-6) << "Kick at 1 s too: Wave has no length";
  EXPECT_NEAR(arms->playedAt[1] - t0, 1.1, 1e-6);

  seq->playAnimation("Routine");
  seq->playAnimation("Routine");
  // These plays are made outside the loop and no frame has run since, so even the entries at 0 s
  // are pending: two times three.
  EXPECT_EQ(seq->pendingPlays(), 6u);
  seq->stopAllAnimations();
  EXPECT_EQ(seq->pendingPlays(), 0u) << "one stop cancels both schedules";
  // Stops are counted by entry, not by handler: Step and Kick both belong to legs.
  EXPECT_EQ(legs->stops, 2) << "and stops each entry's handler";
  EXPECT_EQ(arms->stops, 1);
  // 1.5 s passes the offset of every cancelled entry, so a leftover one would have shown up here.
  Frames(15);
  EXPECT_EQ(arms->playedAt.size(), 2u);
  // The scale is static state, so it is put back for the tests that follow.
  engine::Time::SetTimeScale(1);
}

TEST_F(HandlersTest, ConcurrentGroupsLastAsLongAsTheirLongestEntry) {
  RecordingHandler* a = Part("A", {{"Short", 1}, {"Long", 3}});
  RecordingHandler* b = Part("B", {});
  auto* con = engine::World::Instance().CreateGameObject("Both")->AddComponent<ConcurrentAnimationHandler>();
  con->concurrentAnimationGroups = {Group<ConcurrentAnimationGroup>("Pair", {Entry("Short", a), Entry("Long", a)}),
                                    Group<ConcurrentAnimationGroup>("Nothing", {Entry("X", b), Entry("Y", b)})};
  Frames(1);
  EXPECT_FLOAT_EQ(con->getAnimationLength("Pair"), 3);
  // Both entries report -1, and the longest is taken from a floor of 0. That keeps a known group
  // without lengths apart from an unknown one, which reports -1.
  EXPECT_FLOAT_EQ(con->getAnimationLength("Nothing"), 0) << "never below 0";
  con->playAnimation("Pair");
  EXPECT_EQ(a->played, (std::vector<std::string>{"Short", "Long"})) << "all at once, in list order";
  con->stopAllAnimations();
  // One stop for each entry, though both entries share a handler.
  EXPECT_EQ(a->stops, 2);
}

TEST_F(HandlersTest, GroupHandlersWarnOfUnknownNamesAndStopNothingBeforeAPlay) {
  RecordingHandler* a = Part("A", {{"Step", 1}});
  auto* seq = engine::World::Instance().CreateGameObject("Dance")->AddComponent<SequentialAnimationHandler>();
  seq->sequentialAnimationGroups = {Group<SequentialAnimationGroup>("Routine", {Entry("Step", a)})};
  auto* con = engine::World::Instance().CreateGameObject("Both")->AddComponent<ConcurrentAnimationHandler>();
  con->concurrentAnimationGroups = {Group<ConcurrentAnimationGroup>("Pair", {Entry("Step", a)})};
  // The handlers build their length tables at start, so this frame must come before the lookups,
  // and the groups must be set before it.
  Frames(1);
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(seq->getAnimationLength("Salsa"), -1);
  EXPECT_TRUE(log.Contains("[EntityAnimationHandler] Animation \"Salsa\" does not exist in Dance Sequential Animation Handler!"));
  EXPECT_FLOAT_EQ(con->getAnimationLength("Trio"), -1);
  EXPECT_TRUE(log.Contains("[EntityAnimationHandler] Animation \"Trio\" does not exist in Both Concurrent Animation Handler!"));
  EXPECT_THROW(seq->getAnimationLength(""), MissingAnimationError);
  // Nothing has been played, so no group is current and the entries' handlers are left alone.
  seq->stopAllAnimations();
  con->stopAllAnimations();
  EXPECT_EQ(a->stops, 0);
  seq->playAnimation("Salsa");
  EXPECT_EQ(seq->pendingPlays(), 0u) << "an unknown group plays nothing";

  // The cache is built once; live testing sees changes at once.
  a->lengths["Step"] = 4;
  // Still the 1 s read at start, although the part now reports 4.
  EXPECT_FLOAT_EQ(seq->getAnimationLength("Routine"), 1);
  // With the flag on, the lookup reads the entries again instead of the stored table.
  seq->LiveTestingEnabled = true;
  EXPECT_FLOAT_EQ(seq->getAnimationLength("Routine"), 4);
}

}  // namespace
}  // namespace deckhand::testing
