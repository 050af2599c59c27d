#pragma once
// Puts a bonus chest on the deck after every `catchesPerChest` fish caught in this run, when no
// chest is there yet. A chest left on the deck when the player goes elsewhere is gone with the
// scene.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace deckhand {

class BonusChestSpawner : public engine::Component {
 public:
  std::string chestTemplate;               // resource path of the chest
  std::int32_t catchesPerChest = 3;        // fish per chest, at least 1
  engine::Handle<engine::Transform> chestPoint;  // where the chest stands
  engine::Handle<engine::GameObject> chest;      // the chest on the deck now, if any

  void Start() override;
  // Called for every catch: a chest when the run's catch count reaches a multiple.
  void OnFishCaught();
};

}  // namespace deckhand
