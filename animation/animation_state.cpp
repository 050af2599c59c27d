/*
 * Plays the blocks of an animation state one after another and converts states and conditions
 * between JSON and records. Begin prepares a state for a run; each Tick then starts the block at
 * the current index if needed, lets it count down and play, and finally waits, moves on or
 * completes the state. The countdown is kept in the block itself, and copies of a state share
 * their blocks, so they share that time too. Begin has to precede every new run, as it clears the
 * previous one and supplies the master and its default handler.
 */
#include "animation/animation_state.h"

#include "animation/animation_state_master.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace deckhand {

void AnimationStateBlock::StartAnimation() {
  AnimationHandler* handler = animationHandler.Get();
  if (!handler || animation.empty()) throw MissingAnimationError();
  // The length is asked for only here, so a change in it counts from the next start. Tick does not
  // count kForever down, which leaves such a block to its interrupt condition or a stop.
  timeTillComplete = playTillInterrupt ? kForever : handler->getAnimationLength(animation);
}

void AnimationStateBlock::Tick() {
  // Time is taken off before playing, in the starting frame too: a length of 1.0 with frames of
  // 0.4 s goes 0.6, 0.2, -0.2, so the animation is played in two frames and the third ends the
  // block.
  if (!playTillInterrupt && timeTillComplete > 0) timeTillComplete -= engine::Time::deltaTime();
  if (timeTillComplete > 0) {
    if (AnimationHandler* handler = animationHandler.Get()) handler->playAnimation(animation);
  }
}

void AnimationStateBlock::StopAnimation() {
  if (AnimationHandler* handler = animationHandler.Get()) handler->stopAllAnimations();
  timeTillComplete = 0;
}

std::shared_ptr<AnimationState> AnimationState::CopyOf(const AnimationState& other) {
  if (!other.playCondition || !other.blockExecutionOrder) {
    throw std::invalid_argument("the state lacks its play condition or its block list");
  }
  auto copy = std::make_shared<AnimationState>();
  copy->name = other.name;
  copy->playCondition = ConditionNameValuePair{other.playCondition->name, other.playCondition->value};
  // Only the pointers are copied: a handler filled in or a time changed through one state shows in
  // the other.
  copy->blockExecutionOrder = BlockList(other.blockExecutionOrder->begin(), other.blockExecutionOrder->end());
  copy->stateMaster_ = other.stateMaster_;
  return copy;
}

void AnimationState::StopCurrentBlock() {
  if (currentBlock_) currentBlock_->StopAnimation();
}

void AnimationState::Begin(AnimationStateMaster& master) {
  // Makes the first Tick start its block afresh even when the same state restarts; otherwise the
  // matching name would pass for a block already running, with no time left.
  currentBlock_.reset();
  if (BlockCount() == 0) {
    isComplete_ = true;
    return;
  }
  currentExecutionIndex_ = 0;
  isComplete_ = false;
  stateMaster_ = &master;
  PopulateDefaultExecutionBlockAnimationHandlers(master.defaultAnimationHandler());
}

void AnimationState::PopulateDefaultExecutionBlockAnimationHandlers(AnimationHandler* handler) {
  if (!blockExecutionOrder) return;
  for (auto& block : *blockExecutionOrder) {
    // An authored handler is kept. The blocks are shared, so a handler filled in here stays for
    // later runs and copies.
    if (block && !block->animationHandler) block->animationHandler = handler;
  }
}

void AnimationState::Tick() {
  if (isComplete_) return;
  std::size_t count = BlockCount();
  bool finish = count == 0 || currentExecutionIndex_ < 0 || static_cast<std::size_t>(currentExecutionIndex_) >= count;
  if (!finish) {
    const std::shared_ptr<AnimationStateBlock>& item = (*blockExecutionOrder)[static_cast<std::size_t>(currentExecutionIndex_)];
    bool started = true;
    try {
      if (!item) throw MissingAnimationError();
      if (currentBlock_ && currentBlock_->name() == item->name()) {
        currentBlock_->Tick();
      } else {
        // The old block stops before the new one starts, since both may use the same handler and a
        // later stop would end the new animation.
        StopCurrentBlock();
        item->StartAnimation();
        // Set only once StartAnimation has succeeded, so after a throw currentBlock_ is still the
        // previous block, or null.
        currentBlock_ = item;
        currentBlock_->Tick();
      }
    } catch (const MissingAnimationError&) {
      engine::Log::Error("An Animation or Animation Handler is Missing from an Execution Block in '" + name +
                         "' Animation State!");
      StopCurrentBlock();
      // Skips the wait below: a block that cannot start costs one frame and one error, then the
      // state moves on or completes.
      started = false;
    }
    // Stays on this block while it has time left and is not interrupted. An interrupt condition
    // without a name is never met, so then time alone decides.
    if (started && currentBlock_ && currentBlock_->timeTillComplete > 0 &&
        !(stateMaster_ && stateMaster_->IsConditionMet(currentBlock_->interruptCondition))) {
      return;
    }
    // Only the index moves here; the next Tick stops the old block and starts the new one. With
    // two blocks, index 0 goes to 1, and at index 1 the state completes instead.
    if (static_cast<std::size_t>(currentExecutionIndex_) + 1 < count) {
      ++currentExecutionIndex_;
      return;
    }
  }
  StopCurrentBlock();
  currentBlock_.reset();
  isComplete_ = true;
}

// The block stays current with no time left, so a further Tick would move on from it rather than
// resume it.
void AnimationState::Stop() { StopCurrentBlock(); }

}  // namespace deckhand

namespace engine {

void SettingCodec<deckhand::ConditionNameValuePair>::Read(const Json& j, deckhand::ConditionNameValuePair& v,
                                                          LoadContext& ctx) {
  // Clears old contents first, so null yields a condition without a name, which is never met.
  v = {};
  if (j.is_null()) return;
  if (j.is_string()) {  // shorthand: the name, value true
    v.name = j.get<std::string>();
    return;
  }
  if (!j.is_object()) ctx.Fail("expected a condition {\"name\", \"value\"}, got " + JsonKindName(j));
  for (auto& [key, value] : j.items()) {
    if (key == "name") SettingCodec<std::string>::Read(value, v.name, ctx);
    else if (key == "value") SettingCodec<bool>::Read(value, v.value, ctx);
    else ctx.Fail("unknown key '" + key + "' in a condition (a condition has: name, value)");
  }
}

namespace {

std::shared_ptr<deckhand::AnimationStateBlock> ReadBlock(const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected a block object, got " + JsonKindName(j));
  // Keys left out keep the record's defaults. A block without an animation still loads; it is
  // StartAnimation that rejects it.
  auto block = std::make_shared<deckhand::AnimationStateBlock>();
  for (auto& [key, value] : j.items()) {
    if (key == "animation") {
      SettingCodec<std::string>::Read(value, block->animation, ctx);
    } else if (key == "animationHandler") {
      SettingCodec<Handle<deckhand::AnimationHandler>>::Read(value, block->animationHandler, ctx);
    } else if (key == "playTillInterrupt") {
      SettingCodec<bool>::Read(value, block->playTillInterrupt, ctx);
    } else if (key == "interruptCondition") {
      SettingCodec<deckhand::ConditionNameValuePair>::Read(value, block->interruptCondition, ctx);
    } else {
      ctx.Fail("unknown key '" + key +
               "' in a block (a block has: animation, animationHandler, playTillInterrupt, interruptCondition)");
    }
  }
  return block;
}

}  // namespace

void SettingCodec<std::shared_ptr<deckhand::AnimationState>>::Read(const Json& j,
                                                                   std::shared_ptr<deckhand::AnimationState>& v,
                                                                   LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected a state object, got " + JsonKindName(j));
  // The constructor creates both the play condition and the block list, which the dereferences
  // below rely on.
  v = std::make_shared<deckhand::AnimationState>();
  for (auto& [key, value] : j.items()) {
    if (key == "name") {
      SettingCodec<std::string>::Read(value, v->name, ctx);
    } else if (key == "playCondition") {
      SettingCodec<deckhand::ConditionNameValuePair>::Read(value, *v->playCondition, ctx);
    } else if (key == "blockExecutionOrder") {
      if (!value.is_array()) ctx.Fail("expected a list of blocks, got " + JsonKindName(value));
      for (const Json& b : value) v->blockExecutionOrder->push_back(ReadBlock(b, ctx));
    } else {
      ctx.Fail("unknown key '" + key + "' in a state (a state has: name, playCondition, blockExecutionOrder)");
    }
  }
  // Checked after the loop because keys may come in any order; the master finds its states by this
  // name.
  if (v->name.empty()) ctx.Fail("a state needs a \"name\"");
}

Json SettingCodec<std::shared_ptr<deckhand::AnimationState>>::Write(const std::shared_ptr<deckhand::AnimationState>& v) {
  if (!v) return nullptr;
  Json blocks = Json::array();
  if (v->blockExecutionOrder) {
    for (auto& b : *v->blockExecutionOrder) {
      if (!b) continue;
      // Writes the block as it is now, including a handler that Begin filled in; the remaining
      // time is left out.
      blocks.push_back({{"animation", b->animation},
                        {"animationHandler", SettingCodec<Handle<deckhand::AnimationHandler>>::Write(b->animationHandler)},
                        {"playTillInterrupt", b->playTillInterrupt},
                        {"interruptCondition", SettingCodec<deckhand::ConditionNameValuePair>::Write(b->interruptCondition)}});
    }
  }
  Json out = {{"name", v->name}, {"blockExecutionOrder", blocks}};
  if (v->playCondition) out["playCondition"] = SettingCodec<deckhand::ConditionNameValuePair>::Write(*v->playCondition);
  return out;
}

}  // namespace engine
