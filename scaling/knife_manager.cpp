/*
 * Makes the equipped knife's object at scene start and passes the record's numbers to its
 * KnifeMovement. Every step depends on the one before, so Start leaves early, with knifeObject
 * unset, when the knife, its template or the made object is missing.
 */
#include "scaling/knife_manager.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "fishing/player_stats.h"
#include "fishing/record_codecs.h"
#include "scaling/knife_movement.h"

namespace deckhand {

void KnifeManager::Start() {
  PlayerStats* stats = PlayerStats::Instance();
  // Overwrites whatever the setting held, with null when there are no player stats.
  currentKnife = stats ? stats->currentKnife : nullptr;
  if (!currentKnife) {
    engine::Log::Warning("KnifeManager: no knife equipped; nothing can be scraped");
    return;
  }
  if (currentKnife->knife_template.empty()) {
    engine::Log::Error("KnifeManager: the knife " + currentKnife->DisplayName + " has no knife_template");
    return;
  }
  engine::GameObject* made = nullptr;
  try {
    made = engine::Resources::Instantiate(currentKnife->knife_template);
  } catch (const std::exception& e) {
    engine::Log::Error("KnifeManager: the knife " + currentKnife->DisplayName + " could not be made: " + e.what());
    return;
  }
  if (!made) return;
  engine::Vec3 p = transform().position();
  // The z of -8 lasts until the first touch the knife follows, as KnifeMovement then places it at
  // z 0.
  made->transform().SetPosition({p.x, p.y, -8});
  made->transform().SetLocalEulerAngles(transform().localEulerAngles());
  knifeObject = made;
  if (auto* movement = made->GetComponent<KnifeMovement>()) {
    movement->SetKnife(currentKnife);
    // Copied as plain numbers, so a later change to the knife record does not reach the knife
    // already on the table.
    movement->knifeDamage = currentKnife->damage;
    movement->knifeMaxSpeed = currentKnife->maxSpeed;
  }
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::KnifeManager, engine::Component,
                            engine::Setting("currentKnife", &deckhand::KnifeManager::currentKnife));
