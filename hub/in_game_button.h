#pragma once
// The fishing station's overlay in the boat scene: a shop button, an exit button, the balance
// and the two catch counters, and the steering instructions shown while the hook is out. The
// launcher switches it between "at the station" (shop usable) and "diving" (instructions, shop
// closed); the overlay stays hidden until play starts.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace deckhand {

class ShopMenu;
class PlayerInventory;
class PlayerStats;

class InGameButton : public engine::Component {
 public:
  engine::Handle<engine::Button> shopButton;  // its click runs OnShopButtonPress
  engine::Handle<engine::Button> exitButton;
  engine::Handle<engine::Text> moneyText;
  engine::Handle<engine::Text> fishText;
  engine::Handle<engine::Text> scaledText;
  engine::Handle<engine::GameObject> instructions;
  engine::Handle<ShopMenu> shopMenu;
  engine::Handle<PlayerInventory> playerInventory;  // found on start
  engine::Handle<PlayerStats> playerStats;          // found on start

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void DisableUI();
  void EnableButtons();
  void EnableMenu();
  void OnShopButtonPress();
  // Every frame of a dive: the overlay with its instructions, the shop closed.
  void DisbaleFishingButton();
  // When the dive ends: the shop usable again, the instructions gone.
  void EnableFishingButton();

 private:
  void SetInteractable(const engine::Handle<engine::Button>& button, bool interactable);
  void SetInstructions(bool shown);
  engine::Handle<engine::Button> wiredShop_;
  engine::SubscriptionId shopClick_ = 0;
};

}  // namespace deckhand
