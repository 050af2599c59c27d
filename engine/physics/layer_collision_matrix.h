#pragma once
// Which layers meet which: all of them unless told otherwise. Kept symmetric.
#include <array>
#include <cstdint>

#include "engine/physics/layer_mask.h"

namespace engine {

class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix() { Reset(); }

  bool Collide(int a, int b) const {
    if (a < 0 || b < 0 || a >= LayerMask::kLayerCount || b >= LayerMask::kLayerCount) return true;
    return (rows_[static_cast<size_t>(a)] >> b & 1u) != 0;
  }
  // False when the layers are out of range (nothing changes then).
  bool Ignore(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= LayerMask::kLayerCount || b >= LayerMask::kLayerCount) return false;
    auto set = [ignore](std::uint32_t& row, int bit) { row = ignore ? row & ~(1u << bit) : row | (1u << bit); };
    set(rows_[static_cast<size_t>(a)], b);
    set(rows_[static_cast<size_t>(b)], a);
    return true;
  }
  void Reset() { rows_.fill(~0u); }

 private:
  std::array<std::uint32_t, LayerMask::kLayerCount> rows_;
};

}  // namespace engine
