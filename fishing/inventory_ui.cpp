/*
 * Builds a short text from the coin balance and the sizes of the two fish queues and writes it to
 * a text component. Start fills the references left empty, Update gathers the live values each
 * frame, and Compose turns them into text using nothing but its arguments.
 */
#include "fishing/inventory_ui.h"

#include <string>

#include "core/brawn_manager.h"
#include "engine/core/registry.h"
#include "fishing/float_text.h"

namespace deckhand {

void InventoryUI::Start() {
  if (!playerInventory) playerInventory = PlayerInventory::Instance();
  if (!playerStats) playerStats = PlayerStats::Instance();
  if (!inventoryText) inventoryText = GetComponent<engine::Text>();
}

void InventoryUI::Update() {
  if (!displayAllItems) return;
  engine::Text* text = inventoryText.Get();
  if (!text) return;
  // The holders may come with a later scene than this view.
  if (!playerInventory) playerInventory = PlayerInventory::Instance();
  text->text = Compose(BrawnManager::Instance().Coins(), playerInventory.Get());
}

// With 2 unscaled fish, 1 scaled fish worth 40 and a capacity of 5, the lines after the money read
// "Unscaled Fish: 2 / 5", "Scaled Fish: 1 / 5" and "Value of Next Fish: 40". A null inventory
// reads "0 / 0" on both queue lines.
std::string InventoryUI::Compose(std::int32_t coins, const PlayerInventory* inventory) {
  std::string out = "Money: $" + FloatText(static_cast<float>(coins)) + "\n";
  std::size_t unscaled = 0, scaled = 0;
  std::int32_t capacity = 0;
  if (inventory) {
    unscaled = inventory->unscaledFish.size();
    scaled = inventory->scaledFish.size();
    capacity = inventory->maxFishInInventory;
  }
  const std::string cap = std::to_string(capacity);
  out += "Unscaled Fish: " + std::to_string(unscaled) + " / " + cap + "\n";
  out += "Scaled Fish: " + std::to_string(scaled) + " / " + cap;
  // scaled is above 0 only if inventory was not null, so the pointer needs no second test here.
  // The line break comes first because the text otherwise ends without one.
  if (scaled > 0) out += "\nValue of Next Fish: " + std::to_string(inventory->GetTopFishValue());
  return out;
}

}  // namespace deckhand

using deckhand::InventoryUI;
DECKHAND_REGISTER_COMPONENT(deckhand::InventoryUI, engine::Component,
                            engine::Setting("playerInventory", &InventoryUI::playerInventory)
                                .Note("the catch's instance when left empty"),
                            engine::Setting("playerStats", &InventoryUI::playerStats)
                                .Note("the player stats' instance when left empty"),
                            engine::Setting("inventoryText", &InventoryUI::inventoryText),
                            engine::Setting("displayAllItems", &InventoryUI::displayAllItems)
                                .Note("rewrite the text every frame"));
