/*
 * Fills health at creation, subtracts damage when told to, and destroys the object from the frame
 * update.
 */
#include "fishing/health.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace deckhand {

void Health::Awake() { currentHealth = MaxHealth; }

// Death is polled here, not decided in dealDamage: from 5, hits of 3 and 4 before the same Update
// leave -2 and lead to one die call in it.
void Health::Update() {
  if (currentHealth <= 0) die();
}

void Health::die() { engine::World::Instance().Destroy(&gameObject()); }

void Health::dealDamage(int healthValue) { currentHealth -= healthValue; }

}  // namespace deckhand

using deckhand::Health;
DECKHAND_REGISTER_COMPONENT(deckhand::Health, engine::Component,
                            engine::Setting("MaxHealth", &Health::MaxHealth)
                                .Note("health at creation, at least 1")
                                .Check(engine::AtLeast(1)),
                            engine::Setting("currentHealth", &Health::currentHealth)
                                .Note("MaxHealth at creation; may go below 0")
                                .ReadOnly());
