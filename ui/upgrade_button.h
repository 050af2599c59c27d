#pragma once
// The click of one upgrade button of the in-scene shop menu: buys the next step of its line
// through the fish shop panel (which asks for free coins when the player cannot pay), then
// refreshes the menu, so the next dive uses what was bought. A purchase pops the line's card
// (ui/purchase_pop.h).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace deckhand {

class ShopMenu;

class UpgradeButton : public engine::Component {
 public:
  std::int32_t id = 0;                    // 0 knife, 1 rod, 2 hook, as the shop panel's rows
  engine::Handle<engine::Button> button;  // the button on this object when not set
  engine::Handle<ShopMenu> shopMenu;

  void Awake() override;
  void Buy();
};

}  // namespace deckhand
