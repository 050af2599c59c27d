/*
 * Keeps a limited number of objects alive in a box area, drawing from templates and fish records
 * as if they were one list. Awake drops the entries that cannot be used, Start finds the area and
 * resets the count, and Update runs the timer, spawns and then forgets what is gone.
 * `currentObjects` is the real tally; `currentInstance` is brought into line with it at the end of
 * each Update.
 */
#include "fishing/object_spawner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/resource_rules.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "fishing/fish_kind.h"

namespace deckhand {

// A template that is not there is a fault of the scene data: named once, when the scene loads,
// and left out of the draw.
void ObjectSpawner::Awake() {
  std::vector<std::string> usable;
  for (const std::string& path : objectsToSpawn) {
    if (engine::Resources::Exists(path))
      usable.push_back(path);
    else
      engine::Log::Error(gameObject().name + ": ObjectSpawner.objectsToSpawn names no template '" + path +
                         "'; it is left out");
  }
  // Replaced only after the loop, which is still reading the old list.
  objectsToSpawn = std::move(usable);
  std::vector<std::string> fish;
  for (const std::string& record : fishToSpawn) {
    try {
      // Making the definition is the test: it throws for a bad record without putting a fish in
      // the water, and its result is not needed here.
      FishKind::Definition(record);
      fish.push_back(record);
    } catch (const engine::DataError& e) {
      engine::Log::Error(gameObject().name + ": ObjectSpawner.fishToSpawn: " + e.what() + "; it is left out");
    }
  }
  fishToSpawn = std::move(fish);
}

void ObjectSpawner::Start() {
  boxCollider2D = GetComponent<engine::BoxCollider2D>();
  if (!boxCollider2D)
    engine::Log::Error(gameObject().name + ": ObjectSpawner has no BoxCollider2D for its area; nothing is spawned");
  currentObjects.clear();
  currentInstance = 0;
  // The first object comes after a full interval, not in the first frame.
  timer = spawnInterval;
}

void ObjectSpawner::Update() {
  // The timer goes on falling while the water is full. With an interval of 1 s and five seconds at
  // the limit it stands near -4, so a freed place is filled in the next frame. The reset sets the
  // interval instead of adding it, so overdue time brings one object and not a burst.
  timer -= engine::Time::deltaTime();
  if (timer <= 0 && currentInstance < maximumInstance) {
    // Before the spawn: a template that fails to build is tried again only an interval later.
    timer = spawnInterval;
    SpawnObject();
  }
  // Runs after the spawn, so the new count covers this frame's object too. An object already
  // marked destroyed counts as gone even while its handle still finds it.
  std::erase_if(currentObjects, [](const engine::Handle<engine::GameObject>& h) {
    engine::GameObject* g = h.Get();
    return !g || g->isDestroyed();
  });
  currentInstance = static_cast<std::int32_t>(currentObjects.size());
}

void ObjectSpawner::SpawnObject() {
  const std::size_t kinds = objectsToSpawn.size() + fishToSpawn.size();
  // With both lists empty there is no index to draw.
  if (kinds == 0) return;
  engine::BoxCollider2D* area = boxCollider2D.Get();
  if (!area) return;
  engine::Bounds bounds = area->bounds();
  engine::Vec3 size = bounds.size();
  // Centre and half size give the edges: a box 4 wide centred on x 10 yields 8 to 12.
  float x = engine::Random::Range(bounds.center.x - size.x / 2, bounds.center.x + size.x / 2);
  float y = engine::Random::Range(bounds.center.y - size.y / 2, bounds.center.y + size.y / 2);
  // Templates take the first indices and records the rest. With 2 templates and 3 records, 0 and 1
  // are templates, and a pick of 3 is record 3 - 2 = 1.
  const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kinds)));
  engine::GameObject* object = pick < objectsToSpawn.size() ? engine::Resources::Instantiate(objectsToSpawn[pick])
                                                            : FishKind::Spawn(fishToSpawn[pick - objectsToSpawn.size()]);
  // A fish is already awake when it is moved here, so its Awake cannot rely on this position.
  // Depth and rotation are set to zero whatever the template says.
  object->transform().SetPosition({x, y, 0});
  object->transform().SetLocalEulerAngles({});
  currentObjects.push_back(object);
  ++currentInstance;
}

}  // namespace deckhand

using deckhand::ObjectSpawner;
// The templates have a check on the setting itself; the fish records have none here and are tested
// in Awake.
DECKHAND_REGISTER_COMPONENT(deckhand::ObjectSpawner, engine::Component,
                            engine::Setting("maximumInstance", &ObjectSpawner::maximumInstance)
                                .Note("most live objects at a time, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("objectsToSpawn", &ObjectSpawner::objectsToSpawn)
                                .Note("template resource paths to choose from")
                                .Check(engine::ExistingTemplates()),
                            engine::Setting("fishToSpawn", &ObjectSpawner::fishToSpawn)
                                .Note("fish record paths (Records/Fish/<Name>) to choose from with the templates"),
                            engine::Setting("currentInstance", &ObjectSpawner::currentInstance)
                                .Note("live objects made by this spawner")
                                .ReadOnly(),
                            engine::Setting("spawnInterval", &ObjectSpawner::spawnInterval)
                                .Note("seconds between two spawns, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("timer", &ObjectSpawner::timer)
                                .Note("seconds until the next spawn")
                                .ReadOnly());
