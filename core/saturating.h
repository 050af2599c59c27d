#pragma once
// Sums of stored counts (coins, stamina, levels, chances) held at the ends of their 32-bit range:
// a stored balance near the top plus a reward stays at the top, never wraps to a debt.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace deckhand {

inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

inline std::int32_t SaturatingSub(std::int32_t a, std::int32_t b) {
  const std::int64_t difference = std::int64_t{a} - std::int64_t{b};
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(difference, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace deckhand
