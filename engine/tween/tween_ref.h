#pragma once
// Names one tween in the manager's pool. A reference outlives its tween: once the tween is dead the
// generation no longer matches and lookups come back empty, even after the slot is reused.
#include <cstdint>

namespace engine {

struct TweenRef {
  uint32_t index = 0;
  uint64_t generation = 0;  // 0: no tween

  bool Empty() const { return generation == 0; }
  bool operator==(const TweenRef&) const = default;
};

}  // namespace engine
