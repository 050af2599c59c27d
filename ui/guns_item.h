#pragma once
// One gun of the gun shop, on the gun's display object: its id (its place in the shop's list),
// its names, price and five stats, each a bar fill from 0 to 1. `state` is 1 once owned, read
// from the store whenever the shop shows the gun.
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace deckhand {

class GunsItem : public engine::Component {
 public:
  std::int32_t id = 0;
  std::string name;
  std::string nameCh;
  std::int32_t price = 0;
  std::int32_t state = 0;
  float Damage = 0;
  float Accuracy = 0;
  float FireRate = 0;
  float Portablity = 0;
  float Bullets = 0;
};

}  // namespace deckhand
