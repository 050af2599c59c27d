// The animation state master on the real loop: priority and takeover, a completed state held by
// its play condition, inverted pairs, blocks that play till interrupted or have no length,
// triggers, overrides and every logged fault.
#include <gtest/gtest.h>

#include "tests/game/animation/animation_fixture.h"

namespace deckhand::testing {
namespace {

// Runs a master against scripted flags and clip lengths, then judges it by its current state and
// the plays its handler recorded. The stack is listed from highest to lowest priority, and its
// last state is the default that runs when nothing else is met. MakeMaster creates the handler, so
// lengths are filled in after it and before Wake. A running block is played again on every frame,
// so the number of plays also tells how many frames it ran. Flags are read live, and a change made
// between frames counts from the next one.
class MasterTest : public AnimationFixture {};

TEST_F(MasterTest, AnEmptyStackLeavesTheMasterIdle) {
  MakeMaster({}, {});
  Wake();
  Frames(5);
  EXPECT_EQ(Current(), "(none)");
  EXPECT_TRUE(handler->played.empty());
  EXPECT_EQ(handler->stops, 0);
}

TEST_F(MasterTest, SetUpFindsTheHandlerAndTheConditionNames) {
  MakeMaster({State("Idle", {}, {Block("Idle")})}, {{"B", false}, {"A", true}});
  Wake();
  EXPECT_EQ(master->defaultAnimationHandler(), handler);
  // The flags live in a std::map, so the names come out sorted although B is listed first.
  EXPECT_EQ(master->ConditionNames(), (std::vector<std::string>{"A", "B"}));
  // Waking alone fills the table; no frame has run yet.
  EXPECT_EQ(master->populations, 1);
  EXPECT_NE(master->GetCondition("A"), nullptr);
  EXPECT_EQ(master->GetCondition("C"), nullptr);
}

TEST_F(MasterTest, ALoneStateWithoutConditionRunsItsBlocksAndRestarts) {
  MakeMaster({State("Idle", {}, {Block("Breathe"), Block("Blink")})}, {});
  handler->lengths = {{"Breathe", 0.25f}, {"Blink", 0.15f}};
  Wake();
  // Frame 1 starts Breathe (0.25 s: ticks at 0.15, 0.05, then ends), the index moves on, Blink runs
  // 0.05 s and ends, the state completes and restarts with Breathe.
  Frames(3);
  // Two plays in three frames: the block plays with 0.15 s and 0.05 s left, and the third frame
  // takes it below zero and ends it without a play.
  EXPECT_EQ(handler->played, (std::vector<std::string>{"Breathe", "Breathe"}));
  Frames(2);
  // Blink plays once with 0.05 s left and ends on the fifth frame.
  EXPECT_EQ(handler->Count("Blink"), 1);
  // Accepts both outcomes at the end of the round: the state still marked complete, or already
  // back at its first block.
  EXPECT_TRUE(master->GetCurrentState()->IsComplete() || master->GetCurrentState()->currentExecutionIndex() == 0);
  // Frames six and seven play Breathe again and frame eight ends it, which makes four plays.
  Frames(3);
  EXPECT_EQ(handler->Count("Breathe"), 4) << "the default loops by restarting";
  EXPECT_EQ(Current(), "Idle");
}

TEST_F(MasterTest, OnlyAHigherStateTakesOverAndOnTheSameFrame) {
  // These blocks play till interrupted and name no interrupt condition, so no state here completes
  // by itself and each change comes from priority alone.
  MakeMaster({State("Hurt", {"Hit"}, {Block("Hurt", true)}),
              State("Walk", {"Walking"}, {Block("Walk", true)}),
              State("Idle", {}, {Block("Idle", true)})},
             {{"Hit", false}, {"Walking", false}});
  Wake();
  Frames(1);
  EXPECT_EQ(Current(), "Idle");
  master->flags["Walking"] = true;
  Frames(1);
  EXPECT_EQ(Current(), "Walk");
  EXPECT_EQ(handler->played.back(), "Walk") << "the new state plays on the frame it takes over";
  master->flags["Walking"] = false;
  Frames(3);
  EXPECT_EQ(Current(), "Walk") << "the current state stays, whatever its own condition, until it completes";
  master->flags["Hit"] = true;
  Frames(1);
  EXPECT_EQ(Current(), "Hurt");
  // Walk's condition is met again, but Walk sits below Hurt in the stack.
  master->flags["Walking"] = true;
  Frames(2);
  EXPECT_EQ(Current(), "Hurt") << "a lower state never interrupts";
}

TEST_F(MasterTest, ACompletedStateStaysIdleWhileItsConditionHolds) {
  MakeMaster({State("Wave", {"Greeting"}, {Block("Wave")}), State("Idle", {}, {Block("Idle", true)})},
             {{"Greeting", true}});
  handler->lengths = {{"Wave", 0.15f}};
  Wake();
  // Wave has 0.05 s left after the first frame and ends on the second, which completes the state.
  Frames(2);
  EXPECT_EQ(Current(), "Wave");
  EXPECT_TRUE(master->GetCurrentState()->IsComplete());
  int played = handler->Count("Wave");
  Frames(5);
  EXPECT_EQ(Current(), "Wave");
  EXPECT_EQ(handler->Count("Wave"), played) << "no block runs while it waits";
  // Once its condition fails, the completed state no longer holds its place and the default takes
  // over.
  master->flags["Greeting"] = false;
  Frames(1);
  EXPECT_EQ(Current(), "Idle");
}

TEST_F(MasterTest, AFalseValueInvertsTheCondition) {
  // The pair is met while the flag equals its value, so Rest waits for IsWalking to be false.
  MakeMaster({State("Rest", {"IsWalking", false}, {Block("Rest", true)}), State("Walk", {}, {Block("Walk", true)})},
             {{"IsWalking", true}});
  Wake();
  Frames(1);
  EXPECT_EQ(Current(), "Walk");
  master->flags["IsWalking"] = false;
  Frames(1);
  EXPECT_EQ(Current(), "Rest");
  // Blank names: never met, whatever the value.
  EXPECT_FALSE(master->IsConditionMet(ConditionNameValuePair{"  ", false}));
  // A blank name is refused before its value counts; otherwise a pair with the value false could
  // pass as met.
  EXPECT_FALSE(master->IsConditionMet(ConditionNameValuePair{"", true}));
  EXPECT_TRUE(master->IsConditionMet(ConditionNameValuePair{" IsWalking\t", false})) << "names are trimmed";
}

TEST_F(MasterTest, PlayTillInterruptRunsUntilItsConditionOrUntilTheStateIsLeft) {
  MakeMaster({State("Run", {"Fast"}, {Block("Run", true)}),
              State("Walk", {"Walking"}, {Block("Walk", true, {"Walking", false}), Block("Stop")}),
              State("Idle", {}, {Block("Idle", true)})},
             {{"Walking", true}, {"Fast", false}});
  handler->lengths = {{"Stop", 0.2f}};
  Wake();
  Frames(30);
  EXPECT_EQ(handler->Count("Walk"), 30) << "no length runs out";
  master->flags["Walking"] = false;
  Frames(1);
  EXPECT_EQ(handler->Count("Walk"), 31) << "the interrupt ends it after this frame's play";
  Frames(1);
  EXPECT_EQ(handler->played.back(), "Stop") << "then the next block starts";
  // The idle block has no interrupt condition: it runs until a higher state takes over.
  Frames(5);
  EXPECT_EQ(Current(), "Idle");
  // Earlier state changes may have stopped the handler too, so only the increase counts.
  int stops = handler->stops;
  master->flags["Fast"] = true;
  Frames(1);
  EXPECT_EQ(Current(), "Run");
  EXPECT_GT(handler->stops, stops) << "leaving the state stops its block";
}

TEST_F(MasterTest, BlocksWithoutLengthCompleteOnTheFrameTheyStart) {
  MakeMaster({State("Combo", {}, {Block("Jab"), Block("Cross"), Block("Hook")})}, {});
  // A length of 0 and an unknown clip's -1 are treated alike: the block completes unplayed and
  // uses up one frame. Jab takes the first frame, Cross the second, and Hook plays on the third.
  handler->lengths = {{"Jab", 0}, {"Hook", 0.5f}};  // Cross is unknown: -1
  Wake();
  Frames(1);
  EXPECT_TRUE(handler->played.empty()) << "a block of no length does not play";
  EXPECT_EQ(master->GetCurrentState()->currentExecutionIndex(), 1);
  Frames(1);
  EXPECT_EQ(master->GetCurrentState()->currentExecutionIndex(), 2);
  Frames(1);
  EXPECT_EQ(handler->played, (std::vector<std::string>{"Hook"})) << "the next block starts on the following frame";
}

TEST_F(MasterTest, TwoBlocksOfOneClipNameRunAsOne) {
  MakeMaster({State("Idle", {}, {Block("Idle"), Block("Idle")})}, {});
  handler->lengths = {{"Idle", 0.25f}};
  Wake();
  // 0.25 s gives two plays, at 0.15 s and 0.05 s left, and the third frame only ends the block.
  Frames(3);
  EXPECT_EQ(handler->played.size(), 2u) << "the second never starts while the first is current";
}

TEST_F(MasterTest, TriggersRespectPriorityUnlessForced) {
  // Jump and Fall have no play condition and are not last in the stack, so only a trigger starts
  // them; Jump never takes over by itself although it is on top.
  MakeMaster({State("Jump", {}, {Block("Jump")}), State("Walk", {"Walking"}, {Block("Walk", true)}),
              State("Fall", {}, {Block("Fall")}), State("Idle", {}, {Block("Idle", true)})},
             {{"Walking", false}});
  handler->lengths = {{"Jump", 0.5f}, {"Fall", 0.5f}};
  Wake();
  // Before the first frame nothing is current: the trigger starts its state.
  master->TriggerAnimationState("Fall");
  EXPECT_EQ(Current(), "Fall");
  Frames(1);
  EXPECT_EQ(Current(), "Fall") << "and it stays current from the first frame";
  // Seven frames in all outlast Fall's 0.5 s, and with no condition to hold it the state gives way
  // to Idle.
  Frames(6);
  EXPECT_EQ(Current(), "Idle");
  master->flags["Walking"] = true;
  Frames(1);
  EXPECT_EQ(Current(), "Walk");
  master->TriggerAnimationState("Fall");
  EXPECT_EQ(Current(), "Walk") << "a lower state is ignored without force";
  master->TriggerAnimationState("Fall", true);
  EXPECT_EQ(Current(), "Fall") << "with force it starts";
  Frames(1);
  EXPECT_EQ(Current(), "Walk") << "and the higher state, still met, takes over again";
  // Cleared first, or Walk would take over from the forced Fall on the next frame.
  master->flags["Walking"] = false;
  master->TriggerAnimationState("Fall", true);
  Frames(2);
  // Two frames of 0.1 s taken from 0.5 s.
  EXPECT_NEAR(master->GetCurrentState()->CurrentBlock()->timeTillComplete, 0.3f, 1e-4);
  master->TriggerAnimationState("Fall");
  // The restart drops the current block at once, and the next frame starts it at its full length:
  // 0.5 - 0.1 = 0.4. Without a restart 0.2 would be left.
  EXPECT_EQ(master->GetCurrentState()->CurrentBlock(), nullptr);
  Frames(1);
  EXPECT_NEAR(master->GetCurrentState()->CurrentBlock()->timeTillComplete, 0.4f, 1e-4)
      << "a trigger of the current state restarts it";
  master->TriggerAnimationState("Jump");
  EXPECT_EQ(Current(), "Jump") << "a higher state starts without force";
  engine::LogCapture log;
  master->TriggerAnimationState("Swim");
  EXPECT_TRUE(log.Contains(
      "Could not trigger animation 'Swim'! Animation could be missing from Animation State Master of Hero."));
  // An unknown name is only logged; the running state is not disturbed.
  EXPECT_EQ(Current(), "Jump");
}

TEST_F(MasterTest, FaultsAreLoggedAndPlayCarriesOn) {
  // Broken's condition is not in the empty table, so the state is never met and has to be forced.
  // Its first block has an empty clip name, for which the handler throws instead of returning a
  // length.
  MakeMaster({State("Broken", {"Missing"}, {Block(""), Block("Fine")}), State("Idle", {}, {Block("Idle", true)})},
             {});
  handler->lengths = {{"Fine", 1}};
  // Captured before Wake, so that faults logged while waking are counted as well.
  engine::LogCapture log;
  Wake();
  Frames(1);
  EXPECT_EQ(log.Count("Condition 'Missing' not found in condition list of Hero!"), 1);
  EXPECT_EQ(master->populations, 1) << "a name missing from the table does not repopulate it";
  master->TriggerAnimationState("Broken", true);
  // This frame is spent on the faulty block; Fine starts on the next one.
  Frames(1);
  EXPECT_TRUE(log.Contains("An Animation or Animation Handler is Missing from an Execution Block in 'Broken' Animation State!"));
  Frames(1);
  EXPECT_EQ(handler->played.back(), "Fine") << "the faulty block is skipped";

  // A block without a handler (put in after the state began, so no default was filled in) reports
  // the same line.
  master->TriggerAnimationState("Broken", true);
  // The empty clip name has already logged this same line, so the log must be emptied for the
  // check below to prove anything.
  log.Clear();
  (*master->GetCurrentState()->blockExecutionOrder)[0] = Block("Orphan");
  Frames(1);
  EXPECT_TRUE(log.Contains("Missing from an Execution Block in 'Broken'"));
  EXPECT_EQ(handler->Count("Orphan"), 0);

  log.Clear();
  EXPECT_EQ(master->GetState("Nowhere"), nullptr);
  EXPECT_TRUE(log.Contains("Could not find Nowhere animation state in active states."));
  // With no table yet, a lookup populates it once.
  master->Conditions.reset();
  master->flags["Late"] = true;
  EXPECT_TRUE(master->IsConditionMet("Late"));
  // Two in all: one at waking and one for this lookup.
  EXPECT_EQ(master->populations, 2);
}

// The active stack is rebuilt from the defaults with the assigned handlers applied in order, each
// replacing states of the same name. Two handlers that share Idle show which one wins and what
// returns when one is removed.
TEST_F(MasterTest, OverridesReplaceStatesByNameAndGoAway) {
  MakeMaster({State("Walk", {"Walking"}, {Block("Walk", true, {"Walking", false})}),
              State("Idle", {}, {Block("Idle", true)})},
             {{"Walking", false}, {"Tired", false}});
  Wake();
  Frames(1);
  auto* first = object->AddComponent<AnimationStateOverrideHandler>();
  first->Key = "Sleepy";
  // Swim matches no state in the stack; it is there to show that a bad entry does not stop the
  // rest of the handler.
  first->StatesToOverride = {State("Idle", {}, {Block("Yawn", true)}), State("Swim", {}, {Block("Swim")})};
  auto* second = object->AddComponent<AnimationStateOverrideHandler>();
  second->Key = "Night";
  second->StatesToOverride = {State("Idle", {}, {Block("Snore", true)}), State("Walk", {"Tired"}, {Block("Shuffle", true)})};

  engine::LogCapture log;
  master->AssignOverrideHandler(first);
  EXPECT_TRUE(log.Contains("Could not override Swim Animation State for 'Hero' as the state does not exist in the "
                           "Master Animation State Stack!"));
  EXPECT_EQ(master->GetState("Idle")->blockExecutionOrder->front()->animation, "Yawn")
      << "the handler's other states still apply";
  Frames(1);
  EXPECT_EQ(handler->played.back(), "Idle") << "the running state object runs until the next switch";
  // A switch to Walk and back makes the master look Idle up again and so pick up the replaced
  // state.
  master->flags["Walking"] = true;
  Frames(1);
  master->flags["Walking"] = false;
  // One frame lets the interrupt end Walk's block, the other plays the new Idle.
  Frames(2);
  EXPECT_EQ(handler->played.back(), "Yawn");

  master->AssignOverrideHandler(second);
  EXPECT_EQ(master->GetState("Idle")->blockExecutionOrder->front()->animation, "Snore") << "the last applied wins";
  EXPECT_EQ(master->GetState("Walk")->playCondition->name, "Tired") << "conditions are replaced too";
  ASSERT_TRUE(master->assignedOverrideHandlers());
  // Handlers are kept in the order they were assigned, which decides the winner.
  EXPECT_EQ(master->assignedOverrideHandlers()->front().first, "Sleepy");

  // Removing the last handler brings back what it covered: Idle from the first handler, Walk from
  // the defaults.
  master->RemoveOverrideHandler("Night");
  EXPECT_EQ(master->GetState("Idle")->blockExecutionOrder->front()->animation, "Yawn");
  EXPECT_EQ(master->GetState("Walk")->playCondition->name, "Walking");
  master->RemoveOverrideHandler("Sleepy");
  EXPECT_EQ(master->GetState("Idle")->blockExecutionOrder->front()->animation, "Idle");
  EXPECT_NE(master->GetState("Idle"), master->DefaultStateStack.back()) << "a fresh copy of the default";
  // The state object is new but its blocks are the default's own, so a change to a block through
  // the active state also changes the default.
  EXPECT_EQ(master->GetState("Idle")->blockExecutionOrder->front(), master->DefaultStateStack.back()->blockExecutionOrder->front())
      << "copies share their blocks";

  log.Clear();
  master->RemoveOverrideHandler("Sleepy");
  EXPECT_TRUE(log.Contains("Could not remove Override Handler Sleepy as it does not exist in the assigned override "
                           "handler list of the Hero Animation State Handler!"));

  // A state that lacks its records cannot be copied.
  auto* broken = object->AddComponent<AnimationStateOverrideHandler>();
  broken->Key = "Broken";
  auto hollow = std::make_shared<AnimationState>();
  hollow->name = "Walk";
  // Without a condition record the copy fails; that state is logged and skipped, while the Idle
  // entry after it still applies.
  hollow->playCondition.reset();
  broken->StatesToOverride = {hollow, State("Idle", {}, {Block("Nap", true)})};
  master->AssignOverrideHandler(broken);
  EXPECT_TRUE(log.Contains("Could not apply 'Walk'animation state to Animation State Master on Hero!"));
  EXPECT_EQ(master->GetState("Idle")->blockExecutionOrder->front()->animation, "Nap");
}

// Asking for a state that is not in the active stack makes the master fall back to its default
// stack. Comparing pointers tells the two cases apart: an overridden stack holds other objects, a
// rebuilt one the defaults themselves.
TEST_F(MasterTest, AMissingActiveStateRebuildsTheDefaultsAndDropsTheOverrides) {
  MakeMaster({State("Walk", {"Walking"}, {Block("Walk", true)}), State("Idle", {}, {Block("Idle", true)})},
             {{"Walking", false}});
  Wake();
  auto* o = object->AddComponent<AnimationStateOverrideHandler>();
  o->StatesToOverride = {State("Idle", {}, {Block("Yawn", true)})};
  // The key is passed with the call here instead of being set on the handler.
  master->AssignOverrideHandler(o, "Sleepy");
  EXPECT_NE(master->GetState("Idle"), master->DefaultStateStack.back());
  engine::LogCapture log;
  master->SetCurrentState("Ghost");
  EXPECT_EQ(Current(), "(none)") << "nothing is started";
  EXPECT_EQ(master->GetState("Idle"), master->DefaultStateStack.back());
  // With nothing current, the next frame chooses by priority as usual and lands on the default.
  Frames(1);
  EXPECT_EQ(Current(), "Idle");
}

}  // namespace
}  // namespace deckhand::testing
