/*
 * Shows the upgrade menu: one row each for knife, rod and hook, and the balance. A refresh reads
 * each line's state from the shop into a small struct and passes it, with that row's widgets, to
 * one shared function, so the three rows follow the same rules. Opening the menu activates its
 * object, enables the exit button and refreshes; the exit button closes the menu and hands back to
 * the in-game overlay.
 */
#include "hub/shop_menu.h"

#include <string>

#include "core/brawn_manager.h"
#include "core/language_manager.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "fishing/float_text.h"
#include "fishing/shop_manager.h"
#include "hub/in_game_button.h"

namespace deckhand {
namespace {

// Holds references to the menu's own handles, so it must not outlive the menu; one is built just
// for the length of a RefreshRow call.
struct RowWidgets {
  const engine::Handle<engine::Text>& title;
  const engine::Handle<engine::Text>& cost;
  const engine::Handle<engine::Image>& image;
  const engine::Handle<engine::Slider>& progress;
  const engine::Handle<engine::Button>& button;
};

// What one line offers, read from the shop once per refresh.
struct LineState {
  bool available = false;  // a next step exists
  bool max = false;
  float progress = 0;
  float nextCost = 0;           // what the upgrade button charges
  // Not owned: it points to an item held by the shop's list or by a local upgrade in RefreshMenu,
  // which has to live until the row is filled.
  const Item* shown = nullptr;  // what the button buys, or the last entry at the maximum
};

// `item` is a pointer to member that tells which field of the entry holds the item, so one
// function serves the three upgrade types. An empty line gives null, which the row shows as a
// blank title and an empty sprite.
template <typename U, typename ItemPtr>
const Item* LastItem(const std::vector<U>& line, ItemPtr U::*item) {
  if (line.empty()) return nullptr;
  return (line.back().*item).get();
}

std::string DisplayNameOf(const Item& item) {
  // An item without a Chinese name falls back to `DisplayName` rather than showing a blank title.
  if (LanguageManager::mLanguage == Language::Chinese && !item.DisplayNameChinese.empty())
    return item.DisplayNameChinese;
  return item.DisplayName;
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->text = value;
}

// The price beside the coin icon (a child of the cost text named "CoinIcon"), or the max mark.
void SetCost(const engine::Handle<engine::Text>& cost, const LineState& line) {
  engine::Text* t = cost.Get();
  if (!t) return;
  bool chinese = LanguageManager::mLanguage == Language::Chinese;
  t->text = line.max ? (chinese ? "已满级" : "Max level") : FloatText(line.nextCost);
  // Hidden at the maximum, where words stand in place of a price, and shown again whenever there
  // is a price.
  if (engine::Transform* icon = t->transform().Find("CoinIcon")) icon->gameObject().SetActive(!line.max);
}

void RefreshRow(const RowWidgets& row, const LineState& line, bool affordable) {
  auto buttonState = [&] {
    // Both conditions are needed: a next step that cannot be paid for keeps its title and price,
    // but its button is disabled.
    if (engine::Button* b = row.button.Get()) b->interactable = line.available && affordable;
  };
  buttonState();
  if (engine::Slider* s = row.progress.Get()) s->SetValue(line.progress);
  SetCost(row.cost, line);
  SetText(row.title, line.shown ? DisplayNameOf(*line.shown) : std::string());
  // With no item the picture is replaced by an empty sprite, so nothing from an earlier refresh
  // remains.
  if (engine::Image* image = row.image.Get()) image->sprite = line.shown ? line.shown->DisplayImage : engine::Sprite{};
  buttonState();
}

}  // namespace

void ShopMenu::Awake() {
  if (engine::Button* exit = exitButton.Get()) exit->onClick.Connect(this, &ShopMenu::OnExitButtonPressed);
}

void ShopMenu::Start() { RefreshMenu(); }

void ShopMenu::EnableMenu() {
  gameObject().SetActive(true);
  EnableButtons();
  // Refreshed at each opening, because funds and upgrades may have changed while the menu was
  // hidden.
  RefreshMenu();
}

void ShopMenu::EnableButtons() {
  if (engine::Button* exit = exitButton.Get()) exit->interactable = true;
}

void ShopMenu::DisableUI() {
  if (engine::Button* exit = exitButton.Get()) exit->interactable = false;
  gameObject().SetActive(false);
}

void ShopMenu::OnExitButtonPressed() {
  DisableUI();
  // This class has a member called InGameButton, so the type needs its namespace here.
  if (deckhand::InGameButton* overlay = InGameButton.Get()) overlay->EnableMenu();
}

void ShopMenu::RefreshMenu() {
  ShopManager* shop = ShopManager::Instance();
  // Without a shop the method stops here, and the rows and the balance keep their last contents.
  if (!shop) return;

  // The values follow LineState's field order: available, max, progress, nextCost, shown. The last
  // two are filled in below, once the next upgrade is known.
  LineState knife{shop->IsKnifeUpgradeAvailable(), shop->IsKnifeMaxUpgraded(), shop->GetKnifeUpgradeProgress(), 0,
                  nullptr};
  KnifeUpgrade nextKnife = shop->GetNextCurrentKnifeUpgrade();
  knife.nextCost = nextKnife.cost;
  // At the maximum the row shows the last entry of the line, so with three knives it shows the
  // third; before that it shows the knife the button would buy.
  knife.shown = knife.max ? LastItem(shop->KnifeUpgrades, &KnifeUpgrade::knife) : nextKnife.knife.get();
  if (knife.max)
    engine::Log::Info("满级刀");
  else
    engine::Log::Info("刀 " + (knife.shown ? knife.shown->DisplayName : std::string()) + " 级");
  RefreshRow(
      {knifeUpgradeTitleText, knifeUpgradeCostText, knifeUpgradeImage, knifeUpgradeProgressBar, knifeUpgradeButton},
      knife, shop->IsFundsAvailable(nextKnife.cost));

  // The rod and hook rows repeat the knife's steps without its log line. A change to how one line
  // is read has to be made in the three blocks.
  LineState rod{shop->IsRodUpgradeAvailable(), shop->IsRodMaxUpgraded(), shop->GetRodUpgradeProgress(), 0, nullptr};
  RodUpgrade nextRod = shop->GetNextCurrentRodUpgrade();
  rod.nextCost = nextRod.cost;
  rod.shown = rod.max ? LastItem(shop->RodUpgrades, &RodUpgrade::rod) : nextRod.rod.get();
  RefreshRow({rodUpgradeTitleText, rodUpgradeCostText, rodUpgradeImage, rodUpgradeProgressBar, rodUpgradeButton}, rod,
             shop->IsFundsAvailable(nextRod.cost));

  LineState hook{shop->IsHookUpgradeAvailable(), shop->IsHookMaxUpgraded(), shop->GetHookUpgradeProgress(), 0, nullptr};
  HookUpgrade nextHook = shop->GetNextCurrentHookUpgrade();
  hook.nextCost = nextHook.cost;
  hook.shown = hook.max ? LastItem(shop->HookUpgrades, &HookUpgrade::hook) : nextHook.hook.get();
  RefreshRow({hookUpgradeTitleText, hookUpgradeCostText, hookUpgradeImage, hookUpgradeProgressBar, hookUpgradeButton},
             hook, shop->IsFundsAvailable(nextHook.cost));

  // The coin icon beside it is the currency mark, as in the fish shop panel.
  SetText(BalanceText, std::to_string(BrawnManager::Instance().Coins()));
}

}  // namespace deckhand

using deckhand::ShopMenu;
// Each of these references may be left unset: the code tests a handle before using it, so a row
// with a missing widget still fills the others.
DECKHAND_REGISTER_COMPONENT(deckhand::ShopMenu, engine::Component, engine::Setting("exitButton", &ShopMenu::exitButton),
                            engine::Setting("InGameButton", &ShopMenu::InGameButton),
                            engine::Setting("BalanceText", &ShopMenu::BalanceText),
                            engine::Setting("knifeUpgradeTitleText", &ShopMenu::knifeUpgradeTitleText),
                            engine::Setting("knifeUpgradeCostText", &ShopMenu::knifeUpgradeCostText),
                            engine::Setting("knifeUpgradeImage", &ShopMenu::knifeUpgradeImage),
                            engine::Setting("knifeUpgradeProgressBar", &ShopMenu::knifeUpgradeProgressBar),
                            engine::Setting("knifeUpgradeButton", &ShopMenu::knifeUpgradeButton),
                            engine::Setting("rodUpgradeTitleText", &ShopMenu::rodUpgradeTitleText),
                            engine::Setting("rodUpgradeCostText", &ShopMenu::rodUpgradeCostText),
                            engine::Setting("rodUpgradeImage", &ShopMenu::rodUpgradeImage),
                            engine::Setting("rodUpgradeProgressBar", &ShopMenu::rodUpgradeProgressBar),
                            engine::Setting("rodUpgradeButton", &ShopMenu::rodUpgradeButton),
                            engine::Setting("hookUpgradeTitleText", &ShopMenu::hookUpgradeTitleText),
                            engine::Setting("hookUpgradeCostText", &ShopMenu::hookUpgradeCostText),
                            engine::Setting("hookUpgradeImage", &ShopMenu::hookUpgradeImage),
                            engine::Setting("hookUpgradeProgressBar", &ShopMenu::hookUpgradeProgressBar),
                            engine::Setting("hookUpgradeButton", &ShopMenu::hookUpgradeButton));
