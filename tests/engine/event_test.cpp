// Events and their connections on the real frame loop: owner-bound connections end with either
// side, lists changed while they are being raised, and the state machine built on them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/state_machine.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

struct Emitter : Component {
  Event<int> fired;
};

struct Listener : Component {
  std::vector<int> heard;
  void Hear(int v) { heard.push_back(v); }
};

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
  static World& world() { return World::Instance(); }
  static void Frame() { world().Frame(1.0f / 60.0f); }
  template <typename T>
  static T* Make(const std::string& name) {
    return world().CreateGameObject(name)->AddComponent<T>();
  }
};

TEST_F(EventTest, SubscribingTwiceCallsTwiceAndUnsubscribingRemovesOne) {
  Event<int> e;
  int calls = 0;
  auto fn = [&](int) { ++calls; };
  SubscriptionId a = e.Subscribe(fn);
  e.Subscribe(fn);
  e.Invoke(1);
  EXPECT_EQ(calls, 2);
  e.Unsubscribe(a);
  e.Unsubscribe(a);  // once is enough; the other subscription stays
  e.Invoke(1);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(e.Count(), 1u);

  auto* owner = Make<Listener>("Owner");
  e.Connect(owner, &Listener::Hear);
  e.Connect(owner, &Listener::Hear);
  e.Invoke(7);
  EXPECT_EQ(owner->heard, (std::vector<int>{7, 7})) << "an owner connected twice is called twice";
}

// Destroy takes effect at the end of the frame, but the loop stops updating the object at once:
// its connections stop at once too, and are pruned.
TEST_F(EventTest, AnOwnerDestroyedMidFrameIsCalledNoMore) {
  auto* emitter = Make<Emitter>("Emitter");
  auto* stays = Make<Listener>("Stays");
  auto* goes = Make<Listener>("Goes");
  emitter->fired.Connect(stays, &Listener::Hear);
  emitter->fired.Connect(goes, &Listener::Hear);
  emitter->fired.Invoke(1);

  world().Destroy(&goes->gameObject());
  emitter->fired.Invoke(2);  // same frame, before the object is gone
  EXPECT_EQ(goes->heard, (std::vector<int>{1}));
  EXPECT_EQ(emitter->fired.Count(), 1u);
  Frame();
  emitter->fired.Invoke(3);
  EXPECT_EQ(stays->heard, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(emitter->fired.HasListeners());

  // A component destroyed on its own (its object stays) ends its connections when it goes.
  auto* part = stays->gameObject().AddComponent<Listener>();
  emitter->fired.Connect(part, &Listener::Hear);
  world().Destroy(part);
  Frame();
  emitter->fired.Invoke(4);
  EXPECT_EQ(stays->heard, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(emitter->fired.Count(), 1u);
}

// The emitter goes first: its connections go with it, and the listener's own end later touches
// nothing (no id, no unsubscribe).
TEST_F(EventTest, AnEmitterDestroyedFirstTakesItsConnectionsWithIt) {
  auto* emitter = Make<Emitter>("Emitter");
  auto* listener = Make<Listener>("Listener");
  emitter->fired.Connect(listener, &Listener::Hear);
  world().Destroy(&emitter->gameObject());
  Frame();
  world().Destroy(&listener->gameObject());
  Frame();
  EXPECT_EQ(world().FindObjectsOfType<Listener>().size(), 0u);

  // An event that is destroyed by one of its own listeners finishes the invocation in progress.
  auto event = std::make_unique<Event<int>>();
  std::vector<std::string> calls;
  event->Subscribe([&](int) {
    calls.push_back("first");
    event.reset();
  });
  event->Subscribe([&](int) { calls.push_back("second"); });
  event->Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EventTest, ListenersAddedDuringAnInvocationWaitAndRemovedOnesAreNotCalledAgain) {
  Event<int> e;
  std::vector<std::string> calls;
  SubscriptionId later = 0;
  e.Subscribe([&](int) {
    calls.push_back("a");
    e.Subscribe([&](int) { calls.push_back("added"); });
    e.Unsubscribe(later);  // not called in this invocation, though it comes after
  });
  later = e.Subscribe([&](int) { calls.push_back("removed"); });
  SubscriptionId self = 0;
  self = e.Subscribe([&](int) {
    calls.push_back("once");
    e.Unsubscribe(self);
  });
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "once"}));
  calls.clear();
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "added"}));
  EXPECT_EQ(e.Count(), 3u);  // a, and the two added by it

  // Raising the event again from a listener runs a nested invocation on the list as it is.
  Event<int> nested;
  std::vector<int> seen;
  nested.Subscribe([&](int depth) {
    seen.push_back(depth);
    if (depth == 0) nested.Invoke(1);
  });
  nested.Invoke(0);
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));

  // Clear during an invocation stops the rest of it.
  Event<> cleared;
  int after = 0;
  cleared.Subscribe([&] { cleared.Clear(); });
  cleared.Subscribe([&] { ++after; });
  cleared.Invoke();
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(cleared.HasListeners());
}

// The owner destroys its own object from its callback: the callback finishes, the owner's later
// connections in the same invocation are skipped, and nothing of it is called again.
TEST_F(EventTest, AnOwnerDestroyingItselfInItsCallbackIsCalledNoMore) {
  auto* emitter = Make<Emitter>("Emitter");
  auto* owner = Make<Listener>("Owner");
  auto* other = Make<Listener>("Other");
  int first = 0, second = 0;
  emitter->fired.Connect(*owner, [&, owner](int v) {
    ++first;
    owner->heard.push_back(v);
    world().DestroyImmediate(&owner->gameObject());
  });
  emitter->fired.Connect(*owner, [&](int) { ++second; });
  emitter->fired.Connect(other, &Listener::Hear);
  emitter->fired.Invoke(1);
  emitter->fired.Invoke(2);
  Frame();
  emitter->fired.Invoke(3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(other->heard, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(emitter->fired.Count(), 1u);
}

enum class Phase { Off, A, B };

TEST(StateMachineTest, ExitThenEnterThenChangedWithNoSameStateGuard) {
  std::vector<std::string> log;
  Phase field = Phase::Off;
  StateMachine<Phase> m(&field);
  m.Define(Phase::A, {[&] { log.push_back("enter A"); }, [&] { log.push_back("tick A"); },
                      [&] { log.push_back("exit A"); }});
  m.Define(Phase::B, {[&] { log.push_back("enter B"); }, nullptr, [&] { log.push_back("exit B"); }});
  m.changed.Subscribe([&](Phase from, Phase to) {
    log.push_back("changed " + std::to_string(static_cast<int>(from)) + ">" + std::to_string(static_cast<int>(to)));
  });
  m.Set(Phase::A);
  m.Tick();
  m.Set(Phase::A);
  m.Set(Phase::B);
  m.Tick();  // B has no tick
  EXPECT_EQ(field, Phase::B) << "the state lives in the owner's field";
  EXPECT_EQ(log, (std::vector<std::string>{"enter A", "changed 0>1", "tick A", "exit A", "enter A", "changed 1>1",
                                           "exit A", "enter B", "changed 1>2"}));
  m.Reset(Phase::Off);
  EXPECT_EQ(m.Current(), Phase::Off);
  EXPECT_EQ(log.size(), 9u) << "Reset runs nothing";
}

// A change asked for from an enter action runs after the change under way has been reported, so
// listeners see every change in order.
TEST(StateMachineTest, AChangeAskedForDuringAChangeRunsWhenThatOneEnds) {
  std::vector<std::string> log;
  StateMachine<Phase> m;
  m.Define(Phase::A, {[&] {
                        log.push_back("enter A");
                        m.Set(Phase::B);
                        log.push_back("enter A ends in " + std::to_string(static_cast<int>(m.Current())));
                      },
                      nullptr, [&] { log.push_back("exit A"); }});
  m.Define(Phase::B, {[&] { log.push_back("enter B"); }, nullptr, nullptr});
  m.changed.Subscribe([&](Phase from, Phase to) {
    log.push_back("changed " + std::to_string(static_cast<int>(from)) + ">" + std::to_string(static_cast<int>(to)));
  });
  m.Set(Phase::A);
  EXPECT_EQ(m.Current(), Phase::B);
  EXPECT_EQ(log, (std::vector<std::string>{"enter A", "enter A ends in 1", "changed 0>1", "exit A", "enter B",
                                           "changed 1>2"}));
}

TEST(StateMachineTest, AChangeFromATickRunsAtOnce) {
  StateMachine<Phase> m(Phase::A);
  Phase seen = Phase::Off;
  m.Define(Phase::A, {nullptr, [&] {
                        m.Set(Phase::B);
                        seen = m.Current();
                      },
                      nullptr});
  m.Tick();
  EXPECT_EQ(seen, Phase::B);
}

}  // namespace
