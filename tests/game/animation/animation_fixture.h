#pragma once
// The animation tests' world: the real loop on simulated time, a master whose conditions are plain
// flags, and a handler that reports lengths from a table and records every call.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "animation/animation_state_master.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"

namespace deckhand::testing {

class RecordingHandler : public AnimationHandler {
 public:
  std::map<std::string, float> lengths;  // names not listed report -1
  std::vector<std::string> played;       // one entry per playAnimation call
  std::vector<double> playedAt;          // real seconds of each call
  int stops = 0;

  void playAnimation(const std::string& name) override {
    played.push_back(name);
    playedAt.push_back(engine::Time::realtimeSinceStartup());
    currentAnimation = name;
  }
  float getAnimationLength(const std::string& name) override {
    if (name.empty()) throw MissingAnimationError();
    auto it = lengths.find(name);
    return it == lengths.end() ? -1 : it->second;
  }
  void stopAllAnimations() override { ++stops; }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& p : played) n += p == name;
    return n;
  }
};

class FlagMaster : public AnimationStateMaster {
 public:
  std::map<std::string, bool> flags;  // the condition table: one condition per flag
  int populations = 0;

  using AnimationStateMaster::Conditions;
  using AnimationStateMaster::SetCurrentState;

 protected:
  void PopulateConditionDictionary() override {
    ++populations;
    ConditionTable table;
    for (auto& [name, value] : flags) {
      std::string key = name;
      table.emplace_back(key, [this, key] { return flags[key]; });
    }
    Conditions = std::move(table);
  }
};

class AnimationFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.1f;

  void SetUp() override {
    engine::World::Reset();
    engine::Input::Reset();
    engine::InstallInput();
  }
  void TearDown() override {
    engine::World::Reset();
    engine::Input::Reset();
  }
  static void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine::World::Instance().Frame(dt);
  }

  static std::shared_ptr<AnimationStateBlock> Block(const std::string& clip, bool tillInterrupt = false,
                                                    ConditionNameValuePair interrupt = {}) {
    auto b = std::make_shared<AnimationStateBlock>();
    b->animation = clip;
    b->playTillInterrupt = tillInterrupt;
    b->interruptCondition = std::move(interrupt);
    return b;
  }
  static std::shared_ptr<AnimationState> State(const std::string& name, ConditionNameValuePair play,
                                               BlockList blocks) {
    auto s = std::make_shared<AnimationState>();
    s->name = name;
    s->playCondition = std::move(play);
    s->blockExecutionOrder = std::move(blocks);
    return s;
  }

  // A master with its handler on one object; the stack and flags are set before it wakes.
  FlagMaster* MakeMaster(StateList stack, std::map<std::string, bool> flags, const std::string& name = "Hero") {
    object = engine::World::Instance().CreateDormant(name, nullptr);
    handler = object->AddComponent<RecordingHandler>();
    FlagMaster* m = object->AddComponent<FlagMaster>();
    m->DefaultStateStack = std::move(stack);
    m->flags = std::move(flags);
    master = m;
    return m;
  }
  void Wake() { engine::World::Instance().Activate(object); }
  std::string Current() const {
    AnimationState* s = master->GetCurrentState();
    return s ? s->name : "(none)";
  }

  engine::GameObject* object = nullptr;
  RecordingHandler* handler = nullptr;
  FlagMaster* master = nullptr;
};

}  // namespace deckhand::testing
