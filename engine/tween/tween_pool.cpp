/*
 * Hands out tween slots by index, taking a freed one before extending the range. Kill only marks a
 * node and queues its index; Recycle later resets the node and puts the index on the free list.
 * Each Create stamps a new generation, which is how Find tells a slot's present tween from earlier
 * ones.
 */
#include "engine/tween/tween_pool.h"

#include <utility>

namespace engine {

TweenRef TweenPool::Create() {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = count_++;
    // Index 64 is the first to need a second chunk.
    if (index / kChunkSize >= chunks_.size()) chunks_.push_back(std::make_unique<Chunk>());
  }
  TweenNode& node = Slot(index);
  node.self = {index, nextGeneration_++};
  node.alive = true;
  return node.self;
}

TweenNode* TweenPool::Find(TweenRef ref) {
  if (ref.Empty() || ref.index >= count_) return nullptr;
  TweenNode& node = Slot(ref.index);
  return node.alive && node.self.generation == ref.generation ? &node : nullptr;
}

const TweenNode* TweenPool::Find(TweenRef ref) const {
  if (ref.Empty() || ref.index >= count_) return nullptr;
  const TweenNode& node = Slot(ref.index);
  return node.alive && node.self.generation == ref.generation ? &node : nullptr;
}

void TweenPool::Kill(TweenNode& node) {
  if (!node.alive) return;
  // Cleared before the children are visited, so a repeated kill returns early and the index is
  // queued once.
  node.alive = false;
  dead_.push_back(node.self.index);
  if (auto* sequence = std::get_if<SequenceTrack>(&node.track))
    for (const SequenceItem& item : sequence->items)
      if (TweenNode* child = Find(item.child)) Kill(*child);
}

void TweenPool::KillAll() {
  for (uint32_t i = 0; i < count_; ++i)
    if (TweenNode& node = Slot(i); node.alive) Kill(node);
}

void TweenPool::Recycle() {
  // Dropping a callback runs destructors of whatever it captured; those may touch tweens again.
  if (inRecycle_ || dead_.empty()) return;
  inRecycle_ = true;
  // Kills made by those destructors land in the emptied dead_ and wait for the next call.
  recycling_.swap(dead_);
  for (uint32_t index : recycling_) {
    TweenNode& node = Slot(index);
    const TweenRef self = node.self;
    node = TweenNode{};
    node.self = self;
    free_.push_back(index);
  }
  recycling_.clear();
  inRecycle_ = false;
}

void TweenPool::Release() {
  chunks_.clear();
  chunks_.shrink_to_fit();
  count_ = 0;
  free_ = {};
  dead_ = {};
  recycling_ = {};
}

}  // namespace engine
