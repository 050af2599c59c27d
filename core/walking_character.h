#pragma once
// What the animation of a walking character reads of it, so that animation/ need not know the
// hub: the boat's deckhand (hub/player_movement.h) is one.
#include <cstdint>

#include "engine/core/event.h"

namespace deckhand {

class WalkingCharacter {
 public:
  virtual ~WalkingCharacter() = default;
  // 1 walking left (x falling), -1 walking right, 0 standing.
  virtual std::int32_t WalkingDirection() const = 0;
  bool IsWalkingNow() const { return WalkingDirection() != 0; }
  // Raised on every use of the feeding station.
  virtual engine::Event<>& FeedingEvent() = 0;
};

}  // namespace deckhand
