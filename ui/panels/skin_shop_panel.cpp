/*
 * Sells and equips skins by moving stored state numbers in prefs and redrawing the item widgets
 * from them. Buy and Use both resolve the id through ItemOf, write through StoreState inside a
 * batch, flush, and then call RefItem, so the widgets show what was stored and not a separate
 * copy. The coin label is filled from the profile in Init, on each coin signal, and after a
 * purchase. Init must have run before the items show a meaningful state.
 */
#include "ui/panels/skin_shop_panel.h"

#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "host/ad_show.h"
#include "ui/id_ordered_list.h"
#include "ui/panels/get_coins_panel.h"
#include "ui/panels/main_panel.h"
#include "ui/skin_item.h"
#include "ui/ui_manager.h"

namespace deckhand {

void SkinShopPanel::Awake() {
  BasePanel::Awake();
  // The balance follows the profile while the shop is made (coins granted by the free-coins
  // panel opened from here show at once).
  BrawnManager::coinsChanged.Connect(*this, [this](std::int32_t) { ChangeCoins(); });
}

// Also seeds the store: a skin 0 with no state yet becomes worn (2) and the current-skin key is
// set to 0. When skin 0 already holds 1 or 2, nothing is written, so a player wearing another skin
// keeps it.
void SkinShopPanel::Init() {
  ChangeCoins();
  OnClick(CloseBtn, [] {
    UIManager::Instance().HidePanel<SkinShopPanel>();
    PlayButtonSound();
  });
  OnClick(GetCoinsBtn, [] {
    UIManager::Instance().ShowPanel<GetCoinsPanel>();
    PlayButtonSound();
  });
  auto& store = engine::Prefs::Instance();
  for (auto& handle : skinItems) {
    SkinItem* item = handle.Get();
    if (!item) continue;
    if (item->id == 0 && StoredState(0) == 0) {
      StoreState(0, 2);
      store.SetInt(SaveCurrentSkinName, 0);
      store.Flush();
    }
    // Comes after the seeding above, so on a first opening skin 0 is drawn as worn and not as
    // unowned.
    item->UpdateState(StoredState(item->id));
  }
}

void SkinShopPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void SkinShopPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

// The key is the prefix with the id appended: with the default prefix, skin 3 is kept under
// "MarroItemSkin3". Changing the prefix makes existing purchases read as not owned.
std::int32_t SkinShopPanel::StoredState(std::int32_t id) const {
  return engine::Prefs::Instance().GetInt(SaveSkinName + std::to_string(id));
}

// Writes without flushing; each caller flushes once after its last write.
void SkinShopPanel::StoreState(std::int32_t id, std::int32_t value) const {
  engine::Prefs::Instance().SetInt(SaveSkinName + std::to_string(id), value);
}

// Uses the id directly as the index, which relies on the list being in id order. An entry whose
// handle no longer resolves gets the same warning and null as an id out of range, so callers need
// a single null check.
SkinItem* SkinShopPanel::ItemOf(std::int32_t id, const char* action) const {
  SkinItem* item = id >= 0 && static_cast<std::size_t>(id) < skinItems.size() ? skinItems[id].Get() : nullptr;
  if (!item) {
    engine::Log::Warning(std::string("SkinShopPanel.") + action + "(" + std::to_string(id) + "): the shop has no skin " +
                         std::to_string(id) + " (it has " + std::to_string(skinItems.size()) + "); nothing changes");
  }
  return item;
}

void SkinShopPanel::Buy(std::int32_t id) {
  PlayButtonSound();
  SkinItem* item = ItemOf(id, "Buy");
  if (!item) return;
  BrawnManager& profile = BrawnManager::Instance();
  // A balance equal to the price is enough. A smaller one opens the free-coins panel and leaves
  // balance and state untouched.
  if (profile.Coins() < item->price) {
    UIManager::Instance().ShowPanel<GetCoinsPanel>();
    return;
  }
  // Paid and owned together, or neither.
  profile.Batch([&] {
    profile.DelCoins(item->price);
    StoreState(id, 1);
  });
  engine::Prefs::Instance().Flush();
  // The menu's balance follows the coin signal; a menu already made is refreshed at once.
  if (auto* menu = dynamic_cast<MainPanel*>(UIManager::Instance().FindPanel(UIManager::PanelName<MainPanel>())))
    menu->ChangeCoins();
  ChangeCoins();
  RefItem();
}

void SkinShopPanel::Use(std::int32_t id) {
  PlayButtonSound();
  SkinItem* item = ItemOf(id, "Use");
  if (!item) return;
  // Worn skins are first lowered to owned, then the chosen one is raised. With skin 0 worn, Use(3)
  // writes 0 as 1, 3 as 2 and the current id as 3. Choosing the skin already worn takes it to 1
  // and back to 2, so the order matters: raising first would let the loop lower it again.
  engine::Prefs::Batch([&] {
    for (auto& handle : skinItems) {
      if (SkinItem* other = handle.Get(); other && StoredState(other->id) == 2) StoreState(other->id, 1);
    }
    StoreState(id, 2);
    engine::Prefs::Instance().SetInt(SaveCurrentSkinName, id);
  });
  engine::Prefs::Instance().Flush();
  RefItem();
}

// Redraws the whole list because one Use can change two skins, the one taken off and the one put
// on.
void SkinShopPanel::RefItem() {
  for (auto& handle : skinItems) {
    if (SkinItem* item = handle.Get()) item->UpdateState(StoredState(item->id));
  }
}

void SkinShopPanel::ChangeCoins() {
  if (engine::Text* t = coins.Get()) t->text = std::to_string(BrawnManager::Instance().Coins());
}

}  // namespace deckhand

using deckhand::SkinShopPanel;
// The id-ordered list type is what ItemOf's indexing depends on. The two key settings must not be
// empty, since they form the names under which progress is stored.
DECKHAND_REGISTER_COMPONENT(
    deckhand::SkinShopPanel, deckhand::BasePanel, engine::Setting("coins", &SkinShopPanel::coins),
    engine::Setting("CloseBtn", &SkinShopPanel::CloseBtn), engine::Setting("GetCoinsBtn", &SkinShopPanel::GetCoinsBtn),
    engine::SettingOf<engine::Component, deckhand::IdOrderedList<deckhand::SkinItem>>("skinItems",
                                                                                      &SkinShopPanel::skinItems)
        .Note("the skins in id order: entry i is the skin of id i"),
    engine::Setting("SaveSkinName", &SkinShopPanel::SaveSkinName)
        .Note("key prefix of each skin's state")
        .Check(engine::NotEmpty()),
    engine::Setting("SaveCurrentSkinName", &SkinShopPanel::SaveCurrentSkinName)
        .Note("key of the worn skin's id")
        .Check(engine::NotEmpty()));
