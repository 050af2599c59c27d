#pragma once
// Keeps the water stocked: every `spawnInterval` seconds, while fewer than `maximumInstance` of
// its objects live, it creates a random one of `objectsToSpawn` (templates) and `fishToSpawn`
// (fish records, each made as fishing/fish_kind.h says) at a random point of its box area. Objects that are gone (a caught fish) are counted out at the end of each of its frames,
// so a free place is filled in the frame after.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/box_collider_2d.h"

namespace deckhand {

class ObjectSpawner : public engine::Component {
 public:
  std::int32_t maximumInstance = 20;
  std::vector<std::string> objectsToSpawn;  // template resource paths
  std::vector<std::string> fishToSpawn;     // fish record paths, drawn from with the templates
  std::int32_t currentInstance = 0;
  engine::Handle<engine::BoxCollider2D> boxCollider2D;  // found on start on this object
  std::vector<engine::Handle<engine::GameObject>> currentObjects;
  float spawnInterval = 1;
  float timer = 1;

  void Awake() override;
  void Start() override;
  void Update() override;

  // One object of the list at a random point of the area; nothing when the list is empty.
  void SpawnObject();
};

}  // namespace deckhand
