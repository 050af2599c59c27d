/*
 * Keeps no count of its own: on a catch signal from PlayerInventory it reads the run's
 * caughtCount, and at a multiple of catchesPerChest it makes a chest from the template and keeps a
 * handle to it. That handle then blocks a second chest.
 */
#include "hub/bonus_chest_spawner.h"

#include "engine/core/data_error.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resource_rules.h"
#include "engine/core/resources.h"
#include "fishing/player_inventory.h"

namespace deckhand {

void BonusChestSpawner::Start() { PlayerInventory::fishCaught.Connect(*this, [this] { OnFishCaught(); }); }

void BonusChestSpawner::OnFishCaught() {
  PlayerInventory* inventory = PlayerInventory::Instance();
  // The test for less than 1 must stay ahead of the remainder, which would otherwise divide by
  // zero. With 3 fish per chest, catches 3, 6 and 9 pass.
  if (!inventory || catchesPerChest < 1 || inventory->caughtCount % catchesPerChest != 0) return;
  // A multiple reached while a chest stands is skipped, not saved up: if the chest from catch 3 is
  // still there at 6, the next chance is 9.
  if (chest || chestTemplate.empty()) return;
  try {
    engine::GameObject* g = engine::Resources::Instantiate(chestTemplate);
    if (engine::Transform* at = chestPoint.Get()) g->transform().SetPosition(at->position());
    chest = g;
  } catch (const engine::DataError& e) {
    engine::Log::Error(std::string("BonusChestSpawner: the chest could not be made: ") + e.what());
  }
}

}  // namespace deckhand

using deckhand::BonusChestSpawner;
DECKHAND_REGISTER_COMPONENT(deckhand::BonusChestSpawner, engine::Component,
                            engine::Setting("chestTemplate", &BonusChestSpawner::chestTemplate)
                                .Note("template of the chest")
                                .Check(engine::ExistingTemplate()),
                            engine::Setting("catchesPerChest", &BonusChestSpawner::catchesPerChest)
                                .Note("fish caught per chest, at least 1")
                                .Check(engine::AtLeast(1)),
                            engine::Setting("chestPoint", &BonusChestSpawner::chestPoint),
                            engine::Setting("chest", &BonusChestSpawner::chest).ReadOnly());
