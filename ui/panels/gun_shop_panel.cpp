/*
 * Shows one gun at a time and handles buying and equipping it. GetGun is the centre: it selects
 * the gun, restarts the stat bars and sets the price, buy and use controls from the ownership in
 * the preferences. BuyGun therefore writes and flushes the store first and calls GetGun
 * afterwards, while UseGun changes only the gun in use and needs just ShowUse. The coin text
 * follows the balance through a signal connected in Awake.
 */
#include "ui/panels/gun_shop_panel.h"

#include <cmath>

#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "host/ad_show.h"
#include "ui/guns_item.h"
#include "ui/id_ordered_list.h"
#include "ui/panels/get_coins_panel.h"
#include "ui/panels/main_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {

void GunShopPanel::Awake() {
  BasePanel::Awake();
  // The new balance passed by the signal is ignored; ChangeCoins reads it from the manager, so
  // every caller shows the same source.
  BrawnManager::coinsChanged.Connect(*this, [this](std::int32_t) { ChangeCoins(); });
}

void GunShopPanel::Init() {
  GetGun(0);
  ChangeCoins();
  OnClick(coinsBtn, [] {
    UIManager::Instance().ShowPanel<GetCoinsPanel>();
    PlayButtonSound();
  });
  OnClick(closeBtn, [] {
    UIManager::Instance().HidePanel<GunShopPanel>();
    PlayButtonSound();
  });
  OnClick(buyBtn, [this] {
    BuyGun(selectGunId);
    PlayButtonSound();
  });
  OnClick(useBtn, [this] {
    UseGun(selectGunId);
    PlayButtonSound();
  });
  for (std::size_t i = 0; i < gunButtons.size(); ++i) {
    std::int32_t gun = static_cast<std::int32_t>(i);
    // `gun` is captured by value so that each button keeps its own id; a reference to a loop
    // variable would dangle once Init returns.
    OnClick(gunButtons[i], [this, gun] {
      GetGun(gun);
      PlayButtonSound();
    });
  }
}

void GunShopPanel::ShowPanel() {
  BasePanel::ShowPanel();
  GetGun(0);
  ChangeCoins();
  AdShow::AdCom();
}

void GunShopPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

// Turns an id into a live item, or logs and returns null. An id out of range and an entry whose
// handle is empty end the same way, so callers need only one null check. `action` names the caller
// in the log line.
GunsItem* GunShopPanel::ItemOf(std::int32_t id, const char* action) const {
  GunsItem* gun = id >= 0 && static_cast<std::size_t>(id) < gunsItems.size() ? gunsItems[id].Get() : nullptr;
  if (!gun) {
    engine::Log::Warning(std::string("GunShopPanel.") + action + "(" + std::to_string(id) + "): the shop has no gun " +
                         std::to_string(id) + " (it has " + std::to_string(gunsItems.size()) + "); nothing changes");
  }
  return gun;
}

std::int32_t GunShopPanel::GunInUse() const { return engine::Prefs::Instance().GetInt(saveGunInUseName); }

void GunShopPanel::GetGun(std::int32_t id) {
  GunsItem* gun = ItemOf(id, "GetGun");
  if (!gun) return;
  selectGunId = id;
  for (auto& handle : gunsItems) {
    // Matches on the item's own id, not its position, so exactly the chosen gun stays visible only
    // while entry i carries id i.
    if (GunsItem* other = handle.Get()) other->gameObject().SetActive(other->id == id);
  }
  if (engine::Text* t = GunName.Get()) t->text = AdShow::AdFanYi(gun->nameCh, gun->name);
  // The position in this array is also the index into `fills_`, so each bar keeps the same routine
  // slot from one gun to the next.
  const std::array<std::pair<engine::Handle<engine::Image>*, float>, 5> bars = {
      {{&damageBar, gun->Damage},
       {&accuracyBar, gun->Accuracy},
       {&fireRateBar, gun->FireRate},
       {&portablityBar, gun->Portablity},
       {&bulletsBar, gun->Bullets}}};
  for (std::size_t i = 0; i < bars.size(); ++i) {
    // The fill of the previous gun must stop first, or two routines would write to the same bar
    // and it would jump between their values. An id of 0 means that nothing is running.
    if (fills_[i]) StopCoroutine(fills_[i]);
    fills_[i] = 0;
    if (engine::Image* bar = bars[i].first->Get()) bar->fillAmount = 0;
    if (*bars[i].first) fills_[i] = StartCoroutine(SetFiller(*bars[i].first, bars[i].second));
  }
  auto& store = engine::Prefs::Instance();
  const std::string key = saveGunName + std::to_string(id);
  gun->state = store.GetInt(key);
  // Gun 0 is written as owned each time it is shown, so a player with an empty store already has a
  // gun. ShowPanel and Init both start with it.
  if (id == 0) {
    gun->state = 1;
    store.SetInt(key, 1);
    store.Flush();
  }
  bool owned = gun->state == 1;
  if (engine::Text* t = GunPrice.Get()) {
    t->text = owned ? AdShow::AdFanYi("已拥有", "Owned")
                    : std::to_string(gun->price) + AdShow::AdFanYi(" 金币", " Coins");
  }
  if (engine::Button* b = buyBtn.Get()) b->gameObject().SetActive(!owned);
  ShowUse(*gun);
}

// An owned gun shows either the use button or the in-use mark, never both; a gun not owned shows
// neither, even if the store names it as the one in use.
void GunShopPanel::ShowUse(const GunsItem& gun) {
  bool owned = gun.state == 1;
  bool inUse = owned && GunInUse() == gun.id;
  if (engine::Button* b = useBtn.Get()) b->gameObject().SetActive(owned && !inUse);
  if (engine::GameObject* mark = inUseObj.Get()) mark->SetActive(inUse);
}

engine::Routine GunShopPanel::SetFiller(engine::Handle<engine::Image> image, float value) {
  if (engine::Image* bar = image.Get()) bar->fillAmount = 0;
  // Counted in whole hundredths, so that 50 steps reach 0.5 exactly.
  int steps = 0;
  // The elapsed time at which the next hundredth falls due. After a first frame of 0.035 s the
  // steps due at 0.01, 0.02 and 0.03 are taken, `due` becomes 0.04 and the bar shows 0.03. The
  // small tolerance in the inner loop absorbs rounding from the repeated additions.
  double due = 0.01;
  const double start = engine::Time::time();
  // Stops at the first hundredth that is not below `value`: 0.5 ends at 0.50 and 0.505 at 0.51. A
  // value of 0 or less never enters the loop, and the bar stays empty.
  while (static_cast<float>(steps) / 100.0f < value) {
    co_await engine::NextFrame();
    const double elapsed = engine::Time::time() - start;
    // The image may be destroyed while the routine waits, so it is looked up again after every
    // frame and the fill ends if it is gone.
    engine::Image* bar = image.Get();
    if (!bar) co_return;
    // One hundredth for every 0.01 s gone by, also when a frame is longer than that.
    while (elapsed + 1e-9 >= due && static_cast<float>(steps) / 100.0f < value) {
      ++steps;
      due += 0.01;
    }
    bar->fillAmount = static_cast<float>(steps) / 100.0f;
  }
}

void GunShopPanel::BuyGun(std::int32_t id) {
  GunsItem* gun = ItemOf(id, "BuyGun");
  if (!gun) return;
  BrawnManager& profile = BrawnManager::Instance();
  // A balance equal to the price is enough. With less, the free-coins dialog opens and nothing is
  // bought or stored.
  if (profile.Coins() < gun->price) {
    UIManager::Instance().ShowPanel<GetCoinsPanel>();
    return;
  }
  // The charge, the ownership and the gun in use change in one batch, so they are flushed
  // together.
  profile.Batch([&] {
    profile.DelCoins(gun->price);
    engine::Prefs::Instance().SetInt(saveGunName + std::to_string(id), 1);
    engine::Prefs::Instance().SetInt(saveGunInUseName, id);
  });
  engine::Prefs::Instance().Flush();
  // GetGun reads ownership back from the store, so it must follow the writes; it then shows the
  // gun as owned and hides the buy button.
  GetGun(id);
  ChangeCoins();
  // The cast gives null when there is no main panel or the panel found is of another type, and the
  // update is then skipped.
  if (auto* menu = dynamic_cast<MainPanel*>(UIManager::Instance().FindPanel(UIManager::PanelName<MainPanel>())))
    menu->ChangeCoins();
}

void GunShopPanel::UseGun(std::int32_t id) {
  GunsItem* gun = ItemOf(id, "UseGun");
  if (!gun) return;
  // Ownership is read from the store, since `state` on an item is only refreshed when GetGun shows
  // that gun. Gun 0 passes without a stored key.
  if (engine::Prefs::Instance().GetInt(saveGunName + std::to_string(id)) != 1 && id != 0) {
    engine::Log::Warning("GunShopPanel.UseGun(" + std::to_string(id) + "): gun " + std::to_string(id) +
                         " is not owned; the gun in use stays");
    return;
  }
  engine::Prefs::Instance().SetInt(saveGunInUseName, id);
  engine::Prefs::Instance().Flush();
  ShowUse(*gun);
}

void GunShopPanel::ChangeCoins() {
  if (engine::Text* t = coins.Get()) t->text = std::to_string(BrawnManager::Instance().Coins());
}

}  // namespace deckhand

using deckhand::GunShopPanel;
// `saveGunName` and `saveGunInUseName` are the keys of players' saved data: with another value the
// shop looks elsewhere and no longer finds earlier purchases.
DECKHAND_REGISTER_COMPONENT(
    deckhand::GunShopPanel, deckhand::BasePanel,
    engine::SettingOf<engine::Component, deckhand::IdOrderedList<deckhand::GunsItem>>("gunsItems",
                                                                                      &GunShopPanel::gunsItems)
        .Note("the guns in id order: entry i is gun i"),
    engine::Setting("buyBtn", &GunShopPanel::buyBtn), engine::Setting("GunName", &GunShopPanel::GunName),
    engine::Setting("GunPrice", &GunShopPanel::GunPrice), engine::Setting("damageBar", &GunShopPanel::damageBar),
    engine::Setting("accuracyBar", &GunShopPanel::accuracyBar),
    engine::Setting("fireRateBar", &GunShopPanel::fireRateBar),
    engine::Setting("portablityBar", &GunShopPanel::portablityBar),
    engine::Setting("bulletsBar", &GunShopPanel::bulletsBar), engine::Setting("coins", &GunShopPanel::coins),
    engine::Setting("coinsBtn", &GunShopPanel::coinsBtn), engine::Setting("closeBtn", &GunShopPanel::closeBtn),
    engine::Setting("saveGunName", &GunShopPanel::saveGunName)
        .Note("key prefix of gun ownership")
        .Check(engine::NotEmpty()),
    engine::Setting("selectGunId", &GunShopPanel::selectGunId).Note("the gun shown").ReadOnly(),
    engine::Setting("useBtn", &GunShopPanel::useBtn), engine::Setting("inUseObj", &GunShopPanel::inUseObj),
    engine::Setting("saveGunInUseName", &GunShopPanel::saveGunInUseName)
        .Note("key of the gun in use")
        .Check(engine::NotEmpty()),
    engine::Setting("gunButtons", &GunShopPanel::gunButtons).Note("one button per gun, entry i showing gun i"));
