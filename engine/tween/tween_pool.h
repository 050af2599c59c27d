#pragma once
// Storage for every tween: fixed-size chunks of nodes that never move, reused through a free list so
// that steady play allocates nothing. A killed node keeps its memory until Recycle(), which the
// manager calls only when no tween code is on the stack, so callbacks can kill anything safely.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/tween_node.h"

namespace engine {

class TweenPool {
 public:
  TweenRef Create();
  // Null once the tween is dead.
  TweenNode* Find(TweenRef ref);
  const TweenNode* Find(TweenRef ref) const;

  // Ends the node and everything nested in it, silently.
  void Kill(TweenNode& node);
  void KillAll();
  // Clears killed nodes (dropping their accessors and callbacks) and makes them reusable.
  void Recycle();
  // Gives all memory back. Only when nothing runs; every node must be dead.
  void Release();

  template <typename F>
  void ForEachAlive(F&& visit) {
    for (uint32_t i = 0; i < count_; ++i)
      if (TweenNode& node = Slot(i); node.alive) visit(node);
  }

 private:
  static constexpr uint32_t kChunkSize = 64;
  using Chunk = std::array<TweenNode, kChunkSize>;

  TweenNode& Slot(uint32_t index) { return (*chunks_[index / kChunkSize])[index % kChunkSize]; }
  const TweenNode& Slot(uint32_t index) const { return (*chunks_[index / kChunkSize])[index % kChunkSize]; }

  std::vector<std::unique_ptr<Chunk>> chunks_;
  uint32_t count_ = 0;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> dead_;
  std::vector<uint32_t> recycling_;
  bool inRecycle_ = false;
  uint64_t nextGeneration_ = 1;  // never restarts, so no old reference can match a new tween
};

}  // namespace engine
