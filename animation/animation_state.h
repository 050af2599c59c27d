#pragma once
// The records of the animation state machine (animation_state_master.h), authored in scene and
// template data:
//   - ConditionNameValuePair: a condition of the master's table by name, and the result it must
//     have to count as met. An empty or blank name is never met.
//   - AnimationStateBlock: one step of a state: plays one animation through a handler for the
//     animation's length, for ever (playTillInterrupt), or until its interrupt condition is met.
//   - AnimationState: a named sequence of blocks with the play condition that lets it take over.
// Blocks are shared between a state and its copies (the copies the override handlers make).
//
// In data a state reads
//   {"name": "Walk", "playCondition": {"name": "IsWalking", "value": true},
//    "blockExecutionOrder": [{"animation": "Walk", "animationHandler": "Body",
//                             "playTillInterrupt": true,
//                             "interruptCondition": {"name": "IsWalking", "value": false}}]}
// where `animation` is the clip's name ("" for none) and `animationHandler` the path of the object
// whose handler plays it (left out: the master's own handler).
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "animation/animation_handler.h"

namespace deckhand {

class AnimationStateMaster;

struct ConditionNameValuePair {
  std::string name;
  bool value = true;
};

class AnimationStateBlock {
 public:
  std::string animation;  // the clip's name, the name the handler is asked for
  engine::Handle<AnimationHandler> animationHandler;
  bool playTillInterrupt = false;
  ConditionNameValuePair interruptCondition;
  float timeTillComplete = 0;  // run time, seconds

  static constexpr float kForever = std::numeric_limits<float>::max();

  const std::string& name() const { return animation; }
  // Throws MissingAnimationError when the block has no animation or no handler.
  void StartAnimation();
  void Tick();
  bool IsComplete() const { return timeTillComplete <= 0; }
  void StopAnimation();
};

using BlockList = std::vector<std::shared_ptr<AnimationStateBlock>>;

class AnimationState {
 public:
  AnimationState() : playCondition(ConditionNameValuePair{}), blockExecutionOrder(BlockList{}) {}
  // A copy: the same name, a new condition record with the same name and value, a new list of the
  // same block objects, the same master; not started. Throws std::invalid_argument when `other`
  // lacks its condition record or its block list.
  static std::shared_ptr<AnimationState> CopyOf(const AnimationState& other);

  std::string name;
  // Authored states always have both; a state built in code may lack them.
  std::optional<ConditionNameValuePair> playCondition;
  std::optional<BlockList> blockExecutionOrder;

  AnimationStateBlock* CurrentBlock() const { return currentBlock_.get(); }
  bool IsComplete() const { return isComplete_; }
  void SetComplete(bool complete) { isComplete_ = complete; }
  int currentExecutionIndex() const { return currentExecutionIndex_; }

  void Begin(AnimationStateMaster& master);
  void Tick();
  void Stop();
  void PopulateDefaultExecutionBlockAnimationHandlers(AnimationHandler* handler);

 private:
  std::size_t BlockCount() const { return blockExecutionOrder ? blockExecutionOrder->size() : 0; }
  void StopCurrentBlock();

  std::shared_ptr<AnimationStateBlock> currentBlock_;
  bool isComplete_ = false;
  int currentExecutionIndex_ = 0;
  AnimationStateMaster* stateMaster_ = nullptr;
};

using StateList = std::vector<std::shared_ptr<AnimationState>>;

}  // namespace deckhand

namespace engine {

template <>
struct SettingCodec<deckhand::ConditionNameValuePair> {
  static std::string Kind() { return "{name, value}"; }
  static void Read(const Json& j, deckhand::ConditionNameValuePair& v, LoadContext& ctx);
  static Json Write(const deckhand::ConditionNameValuePair& v) { return {{"name", v.name}, {"value", v.value}}; }
  static std::optional<double> Number(const deckhand::ConditionNameValuePair&) { return std::nullopt; }
};

template <>
struct SettingCodec<std::shared_ptr<deckhand::AnimationState>> {
  static std::string Kind() { return "{name, playCondition, blockExecutionOrder}"; }
  static void Read(const Json& j, std::shared_ptr<deckhand::AnimationState>& v, LoadContext& ctx);
  static Json Write(const std::shared_ptr<deckhand::AnimationState>& v);
  static std::optional<double> Number(const std::shared_ptr<deckhand::AnimationState>&) { return std::nullopt; }
};

}  // namespace engine
