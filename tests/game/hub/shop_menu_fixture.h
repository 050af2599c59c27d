/*
 * Builds a shop with three upgrade lines and a menu whose widgets are wired by hand, so that tests
 * can read what the menu writes. MakeShop and MakeMenu create their object dormant, fill in its
 * fields and only then activate it, so its components never wake half configured. The results stay
 * in the fixture's members, which are null or empty until the builders have run. MakeMenu needs
 * the overlay to return to, so a test builds the dive rig first.
 */
#pragma once
// A shop with lines of several entries and the in-scene upgrade menu with all its widgets, for the
// overlay and menu tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "fishing/shop_manager.h"
#include "hub/shop_menu.h"
#include "tests/game/fishing/dive_fixture.h"

namespace deckhand::testing {

class ShopMenuFixture : public DiveFixture {
 protected:
  template <typename R>
  static std::shared_ptr<R> Named(const std::string& name) {
    // The two names differ by a suffix, so a test can tell which language was shown: "Glass" or
    // "Glass（中）".
    auto r = std::make_shared<R>();
    r->DisplayName = name;
    r->DisplayNameChinese = name + "（中）";
    return r;
  }
  // The depth is a dive time in seconds: Glass, with 4, keeps the hook going out for 4 s before it
  // turns back.
  static std::shared_ptr<RodItem> Rod(const std::string& name, int speed, int retraction, int depth) {
    auto r = Named<RodItem>(name);
    r->speed = speed;
    r->retractionSpeed = retraction;
    r->maxDepthTime = depth;
    return r;
  }
  // Knife: 3 entries at 0, 100, 400; rod: 3 entries at 0, 250, 900; hook: one entry only.
  ShopManager* MakeShop() {
    engine::GameObject* g = world().CreateDormant("ShopManager", nullptr);
    shop = g->AddComponent<ShopManager>();
    // The index in a line is the level, and the price is what it costs to reach that entry. At rod
    // level 1 Glass is equipped and the next step, Carbon, costs 900.
    shop->KnifeUpgrades = {{Named<Knife>("Kitchen"), 0}, {Named<Knife>("Scaler"), 100}, {Named<Knife>("Fillet"), 400}};
    shop->RodUpgrades = {{Rod("Bamboo", 4, 5, 3), 0}, {Rod("Glass", 6, 7, 4), 250}, {Rod("Carbon", 8, 9, 5), 900}};
    auto rusty = Named<HookItem>("Rusty");
    rusty->projectileTemplate = "Prefabs/Hook";
    shop->HookUpgrades = {{rusty, 0}};
    world().Activate(g);
    return shop;
  }

  // Raw pointers to the same widgets the menu holds through its handles, so a test reads exactly
  // what the menu wrote.
  struct Row {
    engine::Text* title;
    engine::Text* cost;
    engine::Image* image;
    engine::Slider* progress;
    engine::Button* button;
  };
  // The menu hidden, as the scene has it, with `overlay` to return to.
  ShopMenu* MakeMenu(InGameButton* back) {
    engine::GameObject* g = world().CreateDormant("ShopMenu", nullptr);
    auto widget = [&](const std::string& name) { return world().CreateDormant(name, &g->transform()); };
    menu = g->AddComponent<ShopMenu>();
    menu->exitButton = widget("ExitButton")->AddComponent<engine::Button>();
    menu->InGameButton = back;
    menu->BalanceText = widget("Balance")->AddComponent<engine::Text>();
    // The handles come in by reference because they are the menu's own fields: one call both wires
    // a line into the menu and returns its Row.
    auto row = [&](const std::string& line, engine::Handle<engine::Text>& title, engine::Handle<engine::Text>& cost,
                   engine::Handle<engine::Image>& image, engine::Handle<engine::Slider>& progress,
                   engine::Handle<engine::Button>& button) {
      title = widget(line + "Title")->AddComponent<engine::Text>();
      cost = widget(line + "Cost")->AddComponent<engine::Text>();
      image = widget(line + "Image")->AddComponent<engine::Image>();
      progress = widget(line + "Progress")->AddComponent<engine::Slider>();
      button = widget(line + "Button")->AddComponent<engine::Button>();
      return Row{title.Get(), cost.Get(), image.Get(), progress.Get(), button.Get()};
    };
    knife = row("Knife", menu->knifeUpgradeTitleText, menu->knifeUpgradeCostText, menu->knifeUpgradeImage,
                menu->knifeUpgradeProgressBar, menu->knifeUpgradeButton);
    rod = row("Rod", menu->rodUpgradeTitleText, menu->rodUpgradeCostText, menu->rodUpgradeImage,
              menu->rodUpgradeProgressBar, menu->rodUpgradeButton);
    hook = row("Hook", menu->hookUpgradeTitleText, menu->hookUpgradeCostText, menu->hookUpgradeImage,
               menu->hookUpgradeProgressBar, menu->hookUpgradeButton);
    // Switched off before activation, so the menu does not appear when it joins the world; tests
    // open it with EnableMenu.
    g->SetActive(false);
    world().Activate(g);
    return menu;
  }

  ShopManager* shop = nullptr;
  ShopMenu* menu = nullptr;
  Row knife{}, rod{}, hook{};
};

}  // namespace deckhand::testing
