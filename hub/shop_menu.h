#pragma once
// The in-scene upgrade menu, opened from the fishing overlay's shop button: for the knife, the
// rod and the hook what the upgrade button buys (the next entry's name, picture and price, or
// the last entry and the max mark at the end of the line), the line's progress and an upgrade
// button usable only while the line has a next step and its price is affordable; the balance;
// an exit button back to the overlay. Opening it refreshes every row. It shows the lines as the
// fish shop panel does, so the two shops agree.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace deckhand {

class InGameButton;

class ShopMenu : public engine::Component {
 public:
  engine::Handle<engine::Button> exitButton;  // its click runs OnExitButtonPressed
  engine::Handle<deckhand::InGameButton> InGameButton;
  engine::Handle<engine::Text> BalanceText;

  engine::Handle<engine::Text> knifeUpgradeTitleText;
  engine::Handle<engine::Text> knifeUpgradeCostText;
  engine::Handle<engine::Image> knifeUpgradeImage;
  engine::Handle<engine::Slider> knifeUpgradeProgressBar;
  engine::Handle<engine::Button> knifeUpgradeButton;

  engine::Handle<engine::Text> rodUpgradeTitleText;
  engine::Handle<engine::Text> rodUpgradeCostText;
  engine::Handle<engine::Image> rodUpgradeImage;
  engine::Handle<engine::Slider> rodUpgradeProgressBar;
  engine::Handle<engine::Button> rodUpgradeButton;

  engine::Handle<engine::Text> hookUpgradeTitleText;
  engine::Handle<engine::Text> hookUpgradeCostText;
  engine::Handle<engine::Image> hookUpgradeImage;
  engine::Handle<engine::Slider> hookUpgradeProgressBar;
  engine::Handle<engine::Button> hookUpgradeButton;

  void Awake() override;
  void Start() override;

  void EnableMenu();
  void EnableButtons();
  void DisableUI();
  void OnExitButtonPressed();
  // Knife, rod, hook, then the balance.
  void RefreshMenu();
};

}  // namespace deckhand
