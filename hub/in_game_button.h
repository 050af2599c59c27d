#pragma once
// The fishing station's overlay in the boat scene: a shop button, an exit button, the balance
// and the two catch counters, and the steering instructions shown while the hook is out. It
// follows its launcher's dive by listening to it, between "at the station" (shop usable) and
// "diving" (instructions, shop closed); the overlay stays hidden until play starts, and then
// shows while the deckhand is at the fishing spot.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace deckhand {

class HookLauncher;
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
  // The launcher whose dives the overlay follows; the one on the "PlayerBoat" when not set.
  engine::Handle<deckhand::HookLauncher> hookLauncher;
  engine::Handle<PlayerInventory> playerInventory;  // found on start
  engine::Handle<PlayerStats> playerStats;          // found on start

  void Awake() override;
  void Start() override;
  void Update() override;

  void DisableUI();
  void EnableButtons();
  void EnableMenu();
  // Play starts: the overlay belongs to the fishing spot, so it shows at once only when the
  // deckhand stands there; elsewhere it waits for him, as if closed on deck.
  void EnableMenuAtPlayStart();
  void OnShopButtonPress();
  // Every frame of a dive (the launcher's firing step): the overlay with its instructions, the
  // shop closed.
  void DisbaleFishingButton();
  // When the launcher leaves Firing: the shop usable again, the instructions gone.
  void EnableFishingButton();
  // Closed by the player on deck: hidden until the player next walks into the fishing zone.
  void CloseOnDeck();
  void OnFishingZoneEntered();
  // The player walked off the fishing spot: the overlay (and the upgrade menu opened from it)
  // closes until the player is back, unless a dive is under way.
  void OnFishingZoneLeft();

 private:
  void SetInteractable(const engine::Handle<engine::Button>& button, bool interactable);
  void SetInstructions(bool shown);
  bool closedOnDeck_ = false;
  bool atFishingSpot_ = false;  // the deckhand stands in the fishing zone
};

}  // namespace deckhand
