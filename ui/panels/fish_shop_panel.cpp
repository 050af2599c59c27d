/*
 * Sells upgrades by id and keeps the rows and balance text in step with the shop. Buy fetches the
 * next step of one line, checks it, then has the ShopManager carry out the purchase or opens
 * GetCoinsPanel, and ends in RefItem, which has the rows set themselves up again. Shop() also
 * repoints shopManager when the running instance has changed.
 */
#include "ui/panels/fish_shop_panel.h"

#include <string>

#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "engine/core/registry.h"
#include "fishing/shop_manager.h"
#include "host/ad_show.h"
#include "ui/panels/get_coins_panel.h"
#include "ui/shop_item.h"
#include "ui/ui_manager.h"

namespace deckhand {

void FishShopPanel::Awake() {
  BasePanel::Awake();
  Shop();
}

ShopManager* FishShopPanel::Shop() {
  ShopManager* shop = ShopManager::Instance();
  if (shopManager.Get() != shop) shopManager = shop;
  return shop;
}

void FishShopPanel::Init() {
  OnClick(closeBtn, [] {
    UIManager::Instance().HidePanel<FishShopPanel>();
    PlayButtonSound();
  });
  RefItem();
}

void FishShopPanel::ShowPanel() {
  BasePanel::ShowPanel();
  // Rows are set up again at each opening, since coins or levels may have changed while the panel
  // was hidden.
  RefItem();
  AdShow::AdCom();
}

void FishShopPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void FishShopPanel::Update() {
  if (engine::Text* t = coinsText.Get()) {
    std::string balance = std::to_string(BrawnManager::Instance().Coins());
    // The balance is polled on each update, but the text is written only when the number differs.
    if (t->text != balance) t->text = balance;
  }
}

void FishShopPanel::RefItem() {
  for (auto& item : shopItems) {
    if (ShopItem* row = item.Get()) row->InitItem();
  }
}

// With a next knife step costing 50 and 40 coins in hand, IsFundsAvailable fails, the coins panel
// opens and the result is false; a line at its maximum takes the same path even with enough coins.
// With no shop, nothing is bought and no panel opens.
bool FishShopPanel::Buy(std::int32_t id) {
  ShopManager* shop = Shop();
  bool bought = false;
  auto offerCoins = [] { UIManager::Instance().ShowPanel<GetCoinsPanel>(); };
  if (shop) {
    switch (id) {
      case 0: {
        KnifeUpgrade next = shop->GetNextCurrentKnifeUpgrade();
        if (!shop->IsFundsAvailable(next.cost) || shop->IsKnifeMaxUpgraded()) offerCoins();
        else {
          shop->BuyKnifeUpgrade(next);
          bought = true;
        }
        break;
      }
      case 1: {
        RodUpgrade next = shop->GetNextCurrentRodUpgrade();
        if (!shop->IsFundsAvailable(next.cost) || shop->IsRodMaxUpgraded()) offerCoins();
        else {
          shop->BuyRodUpgrade(next);
          bought = true;
        }
        break;
      }
      case 2: {
        HookUpgrade next = shop->GetNextCurrentHookUpgrade();
        if (!shop->IsFundsAvailable(next.cost) || shop->IsHookMaxUpgraded()) offerCoins();
        else {
          shop->BuyHookUpgrade(next);
          bought = true;
        }
        break;
      }
      default:
        break;
    }
  }
  // The HUD's and the menu's counters follow the profile's coin signal.
  RefItem();
  return bought;
}

}  // namespace deckhand

using deckhand::FishShopPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::FishShopPanel, deckhand::BasePanel,
                            engine::Setting("shopManager", &FishShopPanel::shopManager),
                            engine::Setting("shopItems", &FishShopPanel::shopItems),
                            engine::Setting("closeBtn", &FishShopPanel::closeBtn),
                            engine::Setting("coinsText", &FishShopPanel::coinsText));
