/*
 * Turns a click into a purchase: Awake wires the button to Buy, which hands id to the fish shop
 * panel and acts on its answer.
 */
#include "ui/upgrade_button.h"

#include "core/button_sound.h"
#include "engine/core/registry.h"
#include "hub/shop_menu.h"
#include "ui/purchase_pop.h"
#include "ui/panels/fish_shop_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {

void UpgradeButton::Awake() {
  if (!button) button = GetComponent<engine::Button>();
  if (engine::Button* b = button.Get()) b->onClick.Connect(this, &UpgradeButton::Buy);
}

void UpgradeButton::Buy() {
  PlayButtonSound();
  // GetPanel loads the panel inactive when none is live, so buying here does not put it on screen.
  FishShopPanel* panel = UIManager::Instance().GetPanel<FishShopPanel>();
  if (panel && panel->Buy(id)) {
    if (PurchasePop* card = PurchasePop::Of(*this)) card->Play();
  }
  // Runs after the panel's Buy, and also when nothing was bought.
  if (ShopMenu* menu = shopMenu.Get()) menu->RefreshMenu();
}

}  // namespace deckhand

using deckhand::UpgradeButton;
DECKHAND_REGISTER_COMPONENT(deckhand::UpgradeButton, engine::Component,
                            engine::Setting("id", &UpgradeButton::id)
                                .Note("0 knife, 1 rod, 2 hook")
                                .Check(engine::Between(0, 2)),
                            engine::Setting("button", &UpgradeButton::button),
                            engine::Setting("shopMenu", &UpgradeButton::shopMenu));
