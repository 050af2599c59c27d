/*
 * Builds a thrown object and carries it along its arc: a manager calls Spawn once, sets up its
 * flight, then calls Step every frame until it returns true.
 */
#include "feeding/thrown_object.h"

#include "engine/core/data_error.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace deckhand::thrown {

engine::GameObject* Spawn(const std::string& resource, engine::Vec3 start, const char* what) {
  if (resource.empty()) {
    engine::Log::Warning(std::string("No ") + what + " template: nothing is thrown");
    return nullptr;
  }
  engine::GameObject* object = nullptr;
  // A template that fails to build throws DataError; catching it here turns bad data into a log
  // line and a null that callers must check.
  try {
    object = engine::Resources::Instantiate(resource);
  } catch (const engine::DataError& e) {
    engine::Log::Error(std::string("The ") + what + " '" + resource + "' cannot be built: " + e.what());
    return nullptr;
  }
  object->transform().SetPosition(start);
  object->transform().SetLocalEulerAngles({});
  return object;
}

bool Step(ArcFlight& flight, engine::GameObject& object, float removeDelay) {
  flight.elapsedTime += engine::Time::deltaTime();
  float t = flight.Progress();
  object.transform().SetPosition(flight.PointAt(t));
  if (t < 1) return false;
  // Writing the target itself removes any rounding left by the arc. After this true the caller
  // must stop stepping, or each further call schedules another removal.
  object.transform().SetPosition(flight.targetPos);
  engine::World::Instance().Destroy(&object, removeDelay);
  return true;
}

}  // namespace deckhand::thrown
