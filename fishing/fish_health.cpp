/*
 * Turns changes of a fish's health into sound, flash and strike event by comparing currentHealth
 * with previousHealth once per Update. Several changes between two updates therefore count as one
 * strike. A fish at 0 or below first goes through die(), which offers a clone of its record to the
 * inventory and keeps the answer in caught_ for the event that follows.
 */
#include "fishing/fish_health.h"

#include "core/bk_music.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "fishing/player_inventory.h"
#include "fishing/record_codecs.h"

namespace deckhand {

void FishHealth::Awake() {
  Health::Awake();
  ReserveRoutines(2);  // the flash of a hit, and one more when hit again while it runs
  // The record is what a catch is made of; without one this fish can only be lost.
  if (!FishItem)
    engine::Log::Error(gameObject().name + ": FishHealth has no FishItem record; catching it adds nothing");
}

void FishHealth::Start() {
  // Takes the starting health as already seen, so the first Update does not report it as a strike.
  previousHealth = currentHealth;
  spriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>();
}

void FishHealth::Update() {
  // Has to come before the event below, which reads the caught_ that die() sets.
  if (currentHealth <= 0) die();
  if (currentHealth != previousHealth) {
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Hit");
    previousHealth = currentHealth;
    StartCoroutine(Flash());
    // Health going from 3 to 1 is a Hit; from 1 to 0 it is Caught if the inventory took the clone,
    // otherwise Lost.
    struck.Invoke(*this, currentHealth > 0 ? Strike::Hit : caught_ ? Strike::Caught : Strike::Lost);
  }
}

void FishHealth::die() {
  Health::die();
  // With no record, or no inventory, caught_ stays false and the strike is reported as Lost.
  if (!FishItem) return;
  if (PlayerInventory* inventory = PlayerInventory::Instance()) caught_ = inventory->AddUnScaledFish(FishItem->Clone());
}

engine::Routine FishHealth::Flash() {
  engine::Log::Info("FLAHS");
  if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = flashColor;
  co_await engine::WaitSeconds(flashDuration);
  // The handle is read again because the sprite may have gone during the wait.
  if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = engine::Color::White();
}

}  // namespace deckhand

using deckhand::FishHealth;
DECKHAND_REGISTER_COMPONENT(deckhand::FishHealth, deckhand::Health,
                            engine::Setting("FishItem", &FishHealth::FishItem)
                                .Note("record path of the kind the catch gets a clone of")
                                .Required(),
                            engine::Setting("previousHealth", &FishHealth::previousHealth)
                                .Note("health seen in the previous frame")
                                .ReadOnly(),
                            engine::Setting("spriteRenderer", &FishHealth::spriteRenderer)
                                .Note("found on start among the fish's children")
                                .ReadOnly(),
                            engine::Setting("flashColor", &FishHealth::flashColor).Note("tint during a hit flash"),
                            engine::Setting("flashDuration", &FishHealth::flashDuration)
                                .Note("seconds of a hit flash, at least 0")
                                .Check(engine::AtLeast(0)));
