#pragma once
// The player's run state: the equipped hook, rod and knife, which the fishing and scaling
// stations read, and whether play has started in this run. One per process; a later one
// destroys itself. The equipment is taken from the shop once, when this starts, and then
// changed only by purchases.
#include "engine/core/component.h"
#include "fishing/items.h"

namespace deckhand {

class PlayerStats : public engine::Component {
 public:
  static PlayerStats* Instance();

  HookItemPtr currentHook;
  RodItemPtr currentRod;
  KnifePtr currentKnife;
  bool inGame = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void EquipHookUpgrade(HookItemPtr hook) { currentHook = std::move(hook); }
  void EquipRodUpgrade(RodItemPtr rodItem) { currentRod = std::move(rodItem); }
  void EquipKnifeUpgrade(KnifePtr knife) { currentKnife = std::move(knife); }

  // Equips the entries at the stored levels of the shop (ShopManager::Instance()).
  void EquipFromShop();
};

}  // namespace deckhand
