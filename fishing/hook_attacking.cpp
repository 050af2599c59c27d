/*
 * Turns trigger entries into damage, limited by a countdown. Update lowers the timer each frame,
 * and an entry that passes the tests in OnTriggerEnter2D refills it and hands the damage to the
 * target's FishHealth. The launcher writes damage and isRetracting from outside.
 */
#include "fishing/hook_attacking.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "fishing/fish_health.h"

namespace deckhand {

// At creation, so the cooldown runs from the moment the hook exists.
void HookAttacking::Awake() { attacktimer = attackCoolDown; }

void HookAttacking::Update() { attacktimer -= engine::Time::deltaTime(); }

void HookAttacking::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& target = other.gameObject();
  // A timer of exactly 0 lets the hit through. With a cooldown of 0.7, an entry 0.5 seconds after
  // a hit finds about 0.2 left and is dropped; one after 0.8 seconds finds about -0.1 and counts.
  if (target.isDestroyed() || !target.CompareTag(targetTag) || attacktimer > 0 || isRetracting) return;
  // Refilled before the health lookup, so a tagged target without FishHealth also uses up the
  // cooldown, which keeps the error below to one line per cooldown.
  attacktimer = attackCoolDown;
  FishHealth* health = target.GetComponent<FishHealth>();
  // The collider may sit on a child of the fish, so the parents are searched when its own object
  // has no health.
  if (!health) health = target.GetComponentInParent<FishHealth>();
  if (!health) {
    engine::Log::Error(target.name + " is tagged " + targetTag + " but has no FishHealth; the hook cannot hurt it");
    return;
  }
  health->dealDamage(damage);
  engine::Log::Info("Hit a fish");
}

}  // namespace deckhand

using deckhand::HookAttacking;
DECKHAND_REGISTER_COMPONENT(deckhand::HookAttacking, engine::Component,
                            engine::Setting("damage", &HookAttacking::damage)
                                .Note("health per hit, at least 0; the hook record's damage at firing")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("targetTag", &HookAttacking::targetTag)
                                .Note("tag of what the hook can hit")
                                .Check(engine::NotEmpty()),
                            engine::Setting("attackCoolDown", &HookAttacking::attackCoolDown)
                                .Note("seconds between two hits, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("attacktimer", &HookAttacking::attacktimer)
                                .Note("seconds until the next hit is allowed")
                                .ReadOnly(),
                            engine::Setting("isRetracting", &HookAttacking::isRetracting)
                                .Note("set by the launcher while the hook flies back")
                                .ReadOnly());
