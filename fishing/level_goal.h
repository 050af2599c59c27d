#pragma once
// What one level of the level ladder asks on the boat: a catch of `fishCount` fish within
// `seconds` of play on the deck. A game record: level n is "Records/Levels/Level<n>"
// (assets/records/levels/Level3.json: {"fishCount": 4, "seconds": 75}).
#include <cstdint>

namespace deckhand {

struct LevelGoal {
  std::int32_t fishCount = 1;
  float seconds = 60;
};

}  // namespace deckhand
