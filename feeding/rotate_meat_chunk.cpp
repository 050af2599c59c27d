/*
 * Rocks the object by feeding a growing phase into a sine each frame.
 */
#include "feeding/rotate_meat_chunk.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace deckhand {

void RotateMeatChunk::Update() {
  // Summing the phase, not the time, lets wobbleSpeed change midway without a jump in the tilt.
  wobbleTime += engine::Time::deltaTime() * wobbleSpeed;
  // Any local x or y rotation is overwritten with 0.
  transform().SetLocalEulerAngles({0, 0, std::sin(wobbleTime) * wobbleAmount});
}

}  // namespace deckhand

using deckhand::RotateMeatChunk;
DECKHAND_REGISTER_COMPONENT(deckhand::RotateMeatChunk, engine::Component,
                            engine::Setting("wobbleSpeed", &RotateMeatChunk::wobbleSpeed),
                            engine::Setting("wobbleAmount", &RotateMeatChunk::wobbleAmount),
                            engine::Setting("wobbleTime", &RotateMeatChunk::wobbleTime));
