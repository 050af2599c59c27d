/*
 * Shows the overlay with the shop and exit buttons, the money and the two fish counts, and opens
 * or closes it as the dive and the fishing zone change. Two flags carry the state between calls:
 * atFishingSpot_ tells whether the player is in the zone, and closedOnDeck_ that CloseOnDeck shut
 * the overlay, so entering the zone should bring it back. Hiding it for the shop does not set that
 * second flag.
 */
#include "hub/in_game_button.h"

#include <string>

#include "core/brawn_manager.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "fishing/float_text.h"
#include "fishing/hook_launcher.h"
#include "fishing/player_inventory.h"
#include "fishing/player_stats.h"
#include "hub/shop_menu.h"

namespace deckhand {
namespace {

constexpr engine::Color kFull{0.86f, 0.1f, 0.1f, 1};

void ShowCount(const engine::Handle<engine::Text>& text, std::size_t count, std::int32_t capacity) {
  engine::Text* t = text.Get();
  if (!t) return;
  t->text = std::to_string(count);
  // Red marks a full hold: with a capacity of 10, a count of 10 is red and 9 is black. The cast
  // avoids comparing an unsigned count with a signed capacity.
  t->color = static_cast<std::int64_t>(count) == capacity ? kFull : engine::Color::Black();
}

}  // namespace

void InGameButton::Awake() {
  // A launcher bound in the scene wins; the boat is searched only when none is set.
  if (!hookLauncher) {
    engine::GameObject* boat = engine::World::Instance().FindWithTag("PlayerBoat");
    hookLauncher = boat ? boat->GetComponentInChildren<deckhand::HookLauncher>(true) : nullptr;
  }
  if (deckhand::HookLauncher* launcher = hookLauncher.Get()) {
    launcher->firingStepEvent.Connect(this, &InGameButton::DisbaleFishingButton);
    launcher->exitFiringStateEvent.Connect(this, &InGameButton::EnableFishingButton);
  } else {
    engine::Log::Error(gameObject().name + ": InGameButton finds no HookLauncher; the overlay will not follow the dive");
  }
}

void InGameButton::Start() {
  if (engine::Button* shop = shopButton.Get()) shop->onClick.Connect(this, &InGameButton::OnShopButtonPress);
  // Deactivates this very object, but the rest of Start still runs, so the inventory and the stats
  // are looked up before the overlay is first shown.
  DisableUI();
  engine::World& world = engine::World::Instance();
  playerInventory =
      PlayerInventory::Instance() ? PlayerInventory::Instance() : world.FindObjectOfType<PlayerInventory>();
  playerStats = PlayerStats::Instance() ? PlayerStats::Instance() : world.FindObjectOfType<PlayerStats>();
  SetInstructions(false);
}

void InGameButton::Update() {
  if (engine::Text* money = moneyText.Get())
    money->text = FloatText(static_cast<float>(BrawnManager::Instance().Coins()));
  PlayerInventory* inventory = playerInventory.Get();
  // Covers a handle that was empty at Start or whose inventory has since gone. The instance is
  // asked for again on each update, not stored.
  if (!inventory) inventory = PlayerInventory::Instance();
  if (!inventory) return;
  ShowCount(fishText, inventory->unscaledFish.size(), inventory->maxFishInInventory);
  ShowCount(scaledText, inventory->scaledFish.size(), inventory->maxFishInInventory);
}

void InGameButton::SetInteractable(const engine::Handle<engine::Button>& button, bool interactable) {
  if (engine::Button* b = button.Get()) b->interactable = interactable;
}

void InGameButton::SetInstructions(bool shown) {
  if (engine::GameObject* g = instructions.Get()) g->SetActive(shown);
}

void InGameButton::DisableUI() {
  SetInteractable(shopButton, false);
  SetInteractable(exitButton, false);
  gameObject().SetActive(false);
}

void InGameButton::EnableButtons() {
  SetInteractable(shopButton, true);
  SetInteractable(exitButton, true);
}

void InGameButton::EnableMenu() {
  gameObject().SetActive(true);
  EnableButtons();
}

// Away from the fishing spot the overlay is marked as closed on deck rather than just hidden, so
// that OnFishingZoneEntered opens it later.
void InGameButton::EnableMenuAtPlayStart() {
  if (atFishingSpot_) {
    closedOnDeck_ = false;
    EnableMenu();
  } else {
    CloseOnDeck();
  }
}

void InGameButton::OnShopButtonPress() {
  SetInteractable(exitButton, false);
  if (ShopMenu* menu = shopMenu.Get()) menu->EnableMenu();
  // DisableUI and not CloseOnDeck: closedOnDeck_ stays as it was, so entering the zone does not
  // bring the overlay up over the shop.
  DisableUI();
}

void InGameButton::CloseOnDeck() {
  closedOnDeck_ = true;
  DisableUI();
}

void InGameButton::OnFishingZoneLeft() {
  // Recorded before the early return, so the flag is right even when the zone is left in the
  // middle of a dive. While firing or retracting, the overlay and the shop are left as they are.
  atFishingSpot_ = false;
  deckhand::HookLauncher* launcher = hookLauncher.Get();
  if (launcher && (launcher->launcherState() == deckhand::HookLauncher::HookLauncherState::Firing ||
                   launcher->launcherState() == deckhand::HookLauncher::HookLauncherState::Retracting))
    return;
  if (ShopMenu* menu = shopMenu.Get()) menu->DisableUI();
  CloseOnDeck();
}

void InGameButton::OnFishingZoneEntered() {
  atFishingSpot_ = true;
  // If CloseOnDeck did not shut the overlay, it is already open or has given way to the shop, and
  // is left alone.
  if (!closedOnDeck_) return;
  closedOnDeck_ = false;
  EnableMenu();
}

// Runs on the launcher's firing step, so it may be called many times in one dive; it sets fixed
// states and toggles nothing. The exit button stays usable while the shop is shut off.
void InGameButton::DisbaleFishingButton() {
  closedOnDeck_ = false;
  gameObject().SetActive(true);
  SetInteractable(shopButton, false);
  if (ShopMenu* menu = shopMenu.Get()) menu->DisableUI();
  SetInteractable(exitButton, true);
  SetInstructions(true);
}

void InGameButton::EnableFishingButton() {
  // Switches on the button component itself, which is separate from the interactable flag that
  // EnableMenu sets next.
  if (engine::Button* shop = shopButton.Get()) shop->SetEnabled(true);
  EnableMenu();
  SetInstructions(false);
}

}  // namespace deckhand

using deckhand::InGameButton;
DECKHAND_REGISTER_COMPONENT(
    deckhand::InGameButton, engine::Component, engine::Setting("shopButton", &InGameButton::shopButton),
    engine::Setting("exitButton", &InGameButton::exitButton), engine::Setting("moneyText", &InGameButton::moneyText),
    engine::Setting("fishText", &InGameButton::fishText), engine::Setting("scaledText", &InGameButton::scaledText),
    engine::Setting("instructions", &InGameButton::instructions), engine::Setting("shopMenu", &InGameButton::shopMenu),
    engine::Setting("hookLauncher", &InGameButton::hookLauncher));
