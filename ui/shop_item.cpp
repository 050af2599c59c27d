/*
 * Fills one shop row from the shop manager and passes its purchases to the panel. A click goes
 * from the button to the panel's Buy, and only a successful purchase makes the card pop. The row
 * does not redraw itself after a purchase; it relies on InitItem being called again.
 */
#include "ui/shop_item.h"

#include "core/button_sound.h"
#include "ui/purchase_pop.h"
#include "core/language_manager.h"
#include "core/language_text_component.h"
#include "engine/core/registry.h"
#include "fishing/float_text.h"
#include "fishing/shop_manager.h"
#include "ui/panels/fish_shop_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {

FishShopPanel* ShopItem::Panel() const {
  // The panel this row sits in; the manager's one for a row placed elsewhere.
  if (FishShopPanel* own = gameObject().GetComponentInParent<FishShopPanel>()) return own;
  // The cast gives null when the manager has no such panel or holds another type under that name,
  // so callers must check the result.
  return dynamic_cast<FishShopPanel*>(UIManager::Instance().FindPanel(UIManager::PanelName<FishShopPanel>()));
}

void ShopItem::Start() {
  if (engine::Button* b = buyBtn.Get()) {
    // The click handler holds a handle, so a click that arrives after the row is destroyed does
    // nothing.
    engine::Handle<ShopItem> self = this;
    b->onClick.Subscribe([self] {
      ShopItem* row = self.Get();
      if (!row) return;
      PlayButtonSound();
      FishShopPanel* panel = row->Panel();
      if (panel && panel->Buy(row->id)) {
        if (PurchasePop* card = PurchasePop::Of(*row)) card->Play();
      }
    });
  }
  InitItem();
}

// Reads the next upgrade, the progress and the maximum flag of the line chosen by `id`, then
// writes them to the widgets. Without a shop manager, or with an unknown id, it returns before
// touching a widget, so the row keeps what it showed.
void ShopItem::InitItem() {
  ShopManager* shop = ShopManager::Instance();
  if (!shop) return;
  float cost = 0, progress = 0;
  bool max = false;
  const Item* item = nullptr;
  switch (id) {
    case 2: {
      HookUpgrade next = shop->GetNextCurrentHookUpgrade();
      cost = next.cost;
      item = next.hook.get();
      progress = shop->GetHookUpgradeProgress();
      max = shop->IsHookMaxUpgraded();
      break;
    }
    case 1: {
      RodUpgrade next = shop->GetNextCurrentRodUpgrade();
      cost = next.cost;
      item = next.rod.get();
      progress = shop->GetRodUpgradeProgress();
      max = shop->IsRodMaxUpgraded();
      break;
    }
    case 0: {
      KnifeUpgrade next = shop->GetNextCurrentKnifeUpgrade();
      cost = next.cost;
      item = next.knife.get();
      progress = shop->GetKnifeUpgradeProgress();
      max = shop->IsKnifeMaxUpgraded();
      break;
    }
    default:
      return;
  }
  if (engine::Text* t = priceText.Get()) t->text = FloatText(cost);
  if (engine::Slider* s = levelSlider.Get()) s->SetValue(progress);
  ShowItem(item);
  // Must come after the slider is set from `progress`: at the maximum it overwrites that value
  // with a full bar.
  UpdateState(max);
}

// A null item leaves the last name and picture in place. An item without a Chinese name shows its
// `DisplayName` in both languages.
void ShopItem::ShowItem(const Item* item) {
  if (!item) return;
  if (engine::Text* t = nameText.Get()) {
    const std::string& chinese = item->DisplayNameChinese.empty() ? item->DisplayName : item->DisplayNameChinese;
    // Through the text's language component, so that a later language switch keeps the name.
    if (auto* lang = t->GetComponent<LanguageTextComponent>()) {
      // Both texts are stored before ChangLanguage is called, so that the call works with this
      // item's names and not the previous ones.
      lang->ChineseText = chinese;
      lang->EnglishText = item->DisplayName;
      lang->ChangLanguage(LanguageManager::mLanguage);
    } else {
      t->text = LanguageManager::mLanguage == Language::Chinese ? chinese : item->DisplayName;
    }
  }
  if (engine::Image* image = itemImage.Get()) image->sprite = item->DisplayImage;
}

// Swaps the price and buy button for the maximum label, and back again when `flag` is false. In
// that case the slider is left alone, since InitItem has already set it to the real progress.
void ShopItem::UpdateState(bool flag) {
  if (engine::GameObject* p = priceObj.Get()) p->SetActive(!flag);
  if (engine::Button* b = buyBtn.Get()) b->gameObject().SetActive(!flag);
  if (engine::GameObject* m = maxObj.Get()) m->SetActive(flag);
  if (flag) {
    if (engine::Slider* s = levelSlider.Get()) s->SetValue(1);
  }
}

}  // namespace deckhand

using deckhand::ShopItem;
DECKHAND_REGISTER_COMPONENT(deckhand::ShopItem, engine::Component, engine::Setting("id", &ShopItem::id),
                            engine::Setting("priceObj", &ShopItem::priceObj),
                            engine::Setting("priceText", &ShopItem::priceText),
                            engine::Setting("buyBtn", &ShopItem::buyBtn),
                            engine::Setting("levelSlider", &ShopItem::levelSlider),
                            engine::Setting("nameText", &ShopItem::nameText),
                            engine::Setting("itemImage", &ShopItem::itemImage),
                            engine::Setting("maxObj", &ShopItem::maxObj));
