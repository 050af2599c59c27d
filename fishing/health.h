#pragma once
// Health: the base of every health component. Damage takes health off (it may go below 0); in
// the first frame at or below 0 the object dies. The hooks are virtual so that a fish can add
// its flash and its place in the catch.
#include <cstdint>

#include "engine/core/component.h"

namespace deckhand {

class Health : public engine::Component {
 public:
  std::int32_t MaxHealth = 5;
  std::int32_t currentHealth = 5;

  void Start() override {}
  void Awake() override;
  void Update() override;
  virtual void die();
  virtual void dealDamage(int healthValue);
};

}  // namespace deckhand
