#pragma once
// A plain text view of the balance and the two catch queues, rewritten every frame while
// `displayAllItems` is set (otherwise the text is left alone).
#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "fishing/player_inventory.h"
#include "fishing/player_stats.h"

namespace deckhand {

class InventoryUI : public engine::Component {
 public:
  engine::Handle<PlayerInventory> playerInventory;
  engine::Handle<PlayerStats> playerStats;
  engine::Handle<engine::Text> inventoryText;
  bool displayAllItems = true;

  void Start() override;
  void Update() override;

  // What the view shows for this balance and catch.
  static std::string Compose(std::int32_t coins, const PlayerInventory* inventory);
};

}  // namespace deckhand
