#pragma once
// One skin of the skin shop: its id (also its place in the shop's list), its price and the three
// looks of its card: for sale (the price tag and the buy button), owned (the wear button) and worn
// (the worn mark). The buttons ask the shop to buy or wear this skin.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace deckhand {

class SkinItem : public engine::Component {
 public:
  std::int32_t id = 0;
  std::int32_t price = 0;
  std::int32_t state = 0;  // last state shown: 0 for sale, 1 owned, 2 worn
  engine::Handle<engine::GameObject> priceObj;
  engine::Handle<engine::Text> priceText;
  engine::Handle<engine::Button> buyBtn;
  engine::Handle<engine::Button> UseBtn;
  engine::Handle<engine::Button> UsedBtn;

  void Start() override;
  // Shows exactly the parts of `newState` (0, 1 or 2); any other value changes nothing on screen.
  void UpdateState(std::int32_t newState);
};

}  // namespace deckhand
