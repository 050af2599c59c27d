#pragma once
// What the meat chunk and money bag managers share: building the thrown object from its template
// at the start of its arc, and one step along the arc. Internal to feeding/.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "feeding/arc_flight.h"

namespace deckhand::thrown {

// The object, at `start` with no rotation, at the scene root; null (logged) when the template
// path is empty or cannot be built.
engine::GameObject* Spawn(const std::string& resource, engine::Vec3 start, const char* what);

// One flight step: advances the clock, places the object, and on landing puts it on the target,
// schedules its removal and returns true.
bool Step(ArcFlight& flight, engine::GameObject& object, float removeDelay);

}  // namespace deckhand::thrown
