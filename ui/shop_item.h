#pragma once
// One row of the fish shop panel: the next step of one upgrade line (its picture, name and
// price), how far along the line the player is, and a buy button that asks the panel to buy.
// At the line's maximum the price and the button give way to a "max level" label.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace deckhand {

class FishShopPanel;
class ShopManager;
struct Item;

class ShopItem : public engine::Component {
 public:
  std::int32_t id = 0;  // 0 knife, 1 rod, 2 hook; anything else leaves the row inert
  engine::Handle<engine::GameObject> priceObj;
  engine::Handle<engine::Text> priceText;
  engine::Handle<engine::Button> buyBtn;
  engine::Handle<engine::Slider> levelSlider;
  // Optional: the item's name and picture, and what stands in for price and button at the top.
  engine::Handle<engine::Text> nameText;
  engine::Handle<engine::Image> itemImage;
  engine::Handle<engine::GameObject> maxObj;

  void Start() override;
  // Shows the line's current state; the panel calls it on showing and after every purchase.
  void InitItem();
  // `flag`: the line is at its maximum.
  void UpdateState(bool flag);

 private:
  FishShopPanel* Panel() const;
  void ShowItem(const Item* item);
};

}  // namespace deckhand
