// The entity masters on the real loop: the deckhand's master finds the walking character anywhere
// in the deckhand's tree, turns about y while walking left and listens to the feeding event once;
// the customer's master reads its customer's state; the test bench's keys.
#include <gtest/gtest.h>

#include "animation/circle_test_animation_state_master.h"
#include "animation/customer_animation_state_master.h"
#include "animation/player_animation_state_master.h"
#include "core/customer_state_view.h"
#include "core/walking_character.h"
#include "tests/game/animation/animation_fixture.h"

namespace deckhand::testing {
namespace {

// FeedingEvent hands out the field itself by reference, so feeding.Count() shows how many
// listeners came in through the interface. Direction is a plain field which the test sets between
// frames.
struct FakeWalker : engine::Component, WalkingCharacter {
  std::int32_t direction = 0;
  engine::Event<> feeding;
  std::int32_t WalkingDirection() const override { return direction; }
  engine::Event<>& FeedingEvent() override { return feeding; }
};

struct FakeCustomer : engine::Component, CustomerStateView {
  int state = 0;
  int CustomerStateNumber() const override { return state; }
};

class EntityMastersTest : public AnimationFixture {
 protected:
  // The handler goes on before the master, and both go on the same object. Callers pass an object
  // that is still dormant, so the state stack is in place before Activate lets the master start.
  // The fixture's handler is overwritten on each call, so it refers to the latest master's object.
  template <typename M>
  M* MasterOn(engine::GameObject* g, StateList stack) {
    handler = g->AddComponent<RecordingHandler>();
    M* m = g->AddComponent<M>();
    m->DefaultStateStack = std::move(stack);
    return m;
  }
  // Order matters here: Idle has no condition and would fit at any time, so it stands last, as the
  // state to fall back on when IsWalking does not hold.
  StateList WalkStack() {
    return {State("Walk", {"IsWalking"}, {Block("Walk", true, {"IsWalking", false})}), State("Idle", {}, {Block("Idle", true)})};
  }
};

TEST_F(EntityMastersTest, ThePlayerMasterFindsTheWalkerOnASiblingAndTurnsWhileWalkingLeft) {
  engine::World& w = engine::World::Instance();
  engine::GameObject* root = w.CreateDormant("Deckhand", nullptr);
  // Legs and Body are siblings, so neither a search upwards from Body nor one downwards from it
  // would meet the walker; the master has to look through the whole tree under the root.
  engine::GameObject* legs = w.CreateDormant("Legs", &root->transform());
  engine::GameObject* body = w.CreateDormant("Body", &root->transform());
  auto* walker = legs->AddComponent<FakeWalker>();
  auto* m = MasterOn<PlayerAnimationStateMaster>(body, WalkStack());
  w.Activate(root);
  Frames(1);
  EXPECT_EQ(m->playerMovement(), walker);
  EXPECT_EQ(m->ConditionNames(), (std::vector<std::string>{"IsWalking"}));
  EXPECT_EQ(walker->feeding.Count(), 1u) << "subscribed on start";

  // (direction, state, y angle)
  struct Case {
    int direction;
    const char* state;
    float y;
  };
  // A direction above zero turns the body to 180, and zero or less brings it back to 0. The second
  // 1 shows that the angle is set rather than added up, and 3 shows that the sign decides, not the
  // exact value 1.
  const std::vector<Case> cases = {{1, "Walk", 180}, {-1, "Walk", 0}, {1, "Walk", 180}, {0, "Idle", 0}, {3, "Walk", 180}};
  for (const Case& c : cases) {
    walker->direction = c.direction;
    // The new direction gets two frames to reach both the state and the transform before either is
    // read.
    Frames(2);
    EXPECT_EQ(m->GetCurrentState()->name, c.state) << c.direction;
    EXPECT_EQ(m->transform().localEulerAngles(), (engine::Vec3{0, c.y, 0})) << c.direction;
  }
  // The last case, 3, left the body at 180, and half a turn about y points its x axis the other
  // way.
  EXPECT_TRUE(body->transform().mirroredX());

  // The count falls to 0 and comes back as 1, so enabling again neither misses the subscription
  // nor doubles it.
  m->SetEnabled(false);
  EXPECT_EQ(walker->feeding.Count(), 0u);
  m->SetEnabled(true);
  EXPECT_EQ(walker->feeding.Count(), 1u) << "again on every later enable, once";
  walker->feeding.Invoke();  // OnFeeding does nothing
  // Only Body is destroyed. The walker sits on Legs, so its event can still be read once the
  // master is gone.
  w.Destroy(body);
  Frames(1);
  EXPECT_EQ(walker->feeding.Count(), 0u) << "and gone with the master";
}

TEST_F(EntityMastersTest, ThePlayerMasterFindsTheWalkerOnTheRootAndSkipsDisabledOnes) {
  engine::World& w = engine::World::Instance();
  engine::GameObject* root = w.CreateDormant("Deckhand", nullptr);
  engine::GameObject* body = w.CreateDormant("Body", &root->transform());
  // The disabled walker is added first, so a search that took the first match on the root would
  // return it and fail the test.
  auto* off = root->AddComponent<FakeWalker>();
  off->SetEnabled(false);
  auto* on = root->AddComponent<FakeWalker>();
  auto* m = MasterOn<PlayerAnimationStateMaster>(body, WalkStack());
  w.Activate(root);
  Frames(1);
  EXPECT_EQ(m->playerMovement(), on);
}

TEST_F(EntityMastersTest, TheCustomerMasterReadsItsCustomersState) {
  engine::World& w = engine::World::Instance();
  engine::GameObject* root = w.CreateDormant("Customer", nullptr);
  auto* customer = root->AddComponent<FakeCustomer>();
  engine::GameObject* body = w.CreateDormant("Body", &root->transform());
  auto* m = MasterOn<CustomerAnimationStateMaster>(
      body, {State("Eat", {"Feeding"}, {Block("Eat", true, {"Feeding", false})}),
             State("Leave", {"Leaving"}, {Block("Walk", true, {"Leaving", false})}),
             State("Enter", {"Entering"}, {Block("Walk", true, {"Entering", false})}),
             State("Idle", {}, {Block("Idle", true)})});
  w.Activate(root);
  Frames(1);
  EXPECT_EQ(m->Customer(), customer);
  // The names come in a different order from the stack above, which has Feeding, Leaving,
  // Entering, so they are not simply gathered from the states.
  EXPECT_EQ(m->ConditionNames(), (std::vector<std::string>{"Feeding", "Entering", "Leaving"}));
  struct Case {
    int state;
    const char* expected;
  };
  // State 1 raises Feeding, 2 Leaving and 3 Entering. For 0, and for numbers outside that range
  // such as 7 and -1, no condition holds, and the unconditional Idle is chosen.
  for (const Case& c : std::vector<Case>{{3, "Enter"}, {0, "Idle"}, {1, "Eat"}, {2, "Leave"}, {7, "Idle"}, {-1, "Idle"}}) {
    customer->state = c.state;
    Frames(2);
    EXPECT_EQ(m->GetCurrentState()->name, c.expected) << "customer state " << c.state;
  }
}

TEST_F(EntityMastersTest, TheBenchTriggersFallWhileKIsHeldAndRemovesItsOverrideWithR) {
  engine::World& w = engine::World::Instance();
  engine::GameObject* g = w.CreateDormant("Circle", nullptr);
  // Fall has no condition and stands first, yet the bench is expected to rest until K is held, so
  // its place in the stack alone does not start it.
  auto* m = MasterOn<CircleTestAnimationStateMaster>(
      g, {State("Fall", {}, {Block("Fall")}), State("Rise", {"UpButtonPressed"}, {Block("Rise", true)}),
          State("Rest", {}, {Block("Rest", true)})});
  handler->lengths = {{"Fall", 1}};
  auto* spin = g->AddComponent<AnimationStateOverrideHandler>();
  spin->Key = "Spin";
  // The replacement keeps the name Rest, the state it stands in for, while its block plays Spin.
  // Seeing Spin played therefore proves that the override is in effect.
  spin->StatesToOverride = {State("Rest", {}, {Block("Spin", true)})};
  w.Activate(g);
  Frames(1);
  // This has to stop the test on failure, as the next line dereferences the result.
  ASSERT_TRUE(m->assignedOverrideHandlers());
  EXPECT_EQ(m->assignedOverrideHandlers()->size(), 1u);
  Frames(1);
  EXPECT_EQ(handler->played.back(), "Spin");

  engine::Input::FeedKey("K", true);
  // Three frames give two plays. The first frame ends with Fall triggered, the second and third
  // each play its block and restart it, and the last restart has not begun a block yet.
  Frames(3);
  EXPECT_EQ(m->GetCurrentState()->name, "Fall");
  EXPECT_EQ(m->GetCurrentState()->CurrentBlock(), nullptr) << "restarted after every frame's tick";
  EXPECT_EQ(handler->Count("Fall"), 2);
  // A fed key stays down until it is fed false, so K is released before R is tried.
  engine::Input::FeedKey("K", false);

  engine::LogCapture log;
  engine::Input::FeedKey("R", true);
  Frames(3);
  engine::Input::FeedKey("R", false);
  // The list is emptied but still there, so it can be dereferenced after the last handler has
  // gone.
  EXPECT_EQ(m->assignedOverrideHandlers()->size(), 0u);
  EXPECT_EQ(log.Count("Could not remove Override Handler Spin as it does not exist in the assigned override handler "
                      "list of the Circle Animation State Handler!"),
            2) << "removed on the first frame, a warning on each later one";
}

}  // namespace
}  // namespace deckhand::testing
