/*
 * Holds the equipped hook, rod and knife as shared records and fills them from the shop's current
 * levels. Awake claims the single process-wide slot and keeps the object across scene loads; Start
 * then equips. EquipFromShop may run again and overwrites each slot for which the shop has an
 * entry.
 */
#include "fishing/player_stats.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "fishing/record_codecs.h"
#include "fishing/shop_manager.h"

namespace deckhand {
namespace {
engine::SingleInstance<PlayerStats> instance("PlayerStats");
}

PlayerStats* PlayerStats::Instance() { return instance.Get(); }

void PlayerStats::Awake() {
  // An instance that fails the claim leaves before it can be marked to outlive its scene.
  if (!instance.Claim(*this)) return;
  inGame = false;
  engine::World::Instance().DontDestroyOnLoad(&gameObject());
}

void PlayerStats::Start() { EquipFromShop(); }

void PlayerStats::EquipFromShop() {
  ShopManager* shop = ShopManager::Instance();
  // Without a shop all three slots keep what they held, such as the records named in the scene
  // data.
  if (!shop) {
    engine::Log::Error("there is no ShopManager: nothing equipped");
    return;
  }
  // An empty line has no entry to equip; the slot keeps what it had.
  if (HookItemPtr hook = shop->GetCurrentHookUpgrade().hook) EquipHookUpgrade(hook);
  // The three slots are tested one by one, so a missing rod does not keep the knife from being
  // equipped.
  if (RodItemPtr rod = shop->GetCurrentRodUpgrade().rod) EquipRodUpgrade(rod);
  if (KnifePtr knife = shop->GetCurrentKnifeUpgrade().knife) EquipKnifeUpgrade(knife);
}

void PlayerStats::OnDestroy() {
  instance.Release(*this);
}

}  // namespace deckhand

using deckhand::PlayerStats;
DECKHAND_REGISTER_COMPONENT(deckhand::PlayerStats, engine::Component,
                            engine::Setting("currentHook", &PlayerStats::currentHook)
                                .Note("record path; the shop's stored level replaces it on start"),
                            engine::Setting("currentRod", &PlayerStats::currentRod)
                                .Note("record path; the shop's stored level replaces it on start"),
                            engine::Setting("currentKnife", &PlayerStats::currentKnife)
                                .Note("record path; the shop's stored level replaces it on start"),
                            engine::Setting("inGame", &PlayerStats::inGame)
                                .Note("play has started in this run")
                                .ReadOnly());
