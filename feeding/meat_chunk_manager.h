#pragma once
// Throws a meat chunk from the player's side to the customer's eating place at every meal, along
// the arc of arc_flight.h in 1 s. On landing the chunk sits exactly on the target, "Sounds/Eat"
// plays once, and the chunk is removed 0.2 s later. One chunk in flight at a time: a new throw
// replaces the one in flight (the feeding rules never throw twice within a flight).
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "feeding/arc_flight.h"

namespace deckhand {

class MeatChunkManager : public engine::Component, public ArcFlight {
 public:
  static constexpr float kRemoveDelay = 0.2f;  // seconds a landed chunk stays

  engine::Handle<engine::GameObject> currentMeatChunk;
  bool isMovingMeatChunk = false;

  void Update() override;

  // Creates the chunk from its template at `startPosition` (no rotation) and flies it to
  // `endPosition`. A template that cannot be built is logged and nothing flies.
  void InstantiateMeatChunk(const std::string& meatChunkTemplate, engine::Vec3 startPosition,
                            engine::Vec3 endPosition);
  void MoveMeatChunk();
};

}  // namespace deckhand
