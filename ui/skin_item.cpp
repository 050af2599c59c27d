/*
 * Shows one skin's price and the button that fits its state, and forwards clicks to the skin shop
 * panel. A click does not change the row by itself; the look changes only when UpdateState is
 * called with the new state.
 */
#include "ui/skin_item.h"

#include <string>

#include "engine/core/registry.h"
#include "ui/panels/skin_shop_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {

void SkinItem::Start() {
  // Written once, so a price of 300 reads "X300" and a later change of `price` does not show.
  if (engine::Text* t = priceText.Get()) t->text = "X" + std::to_string(price);
  // The handlers copy the id instead of holding this row, so they keep working with the id the row
  // had at start.
  std::int32_t skin = id;
  if (engine::Button* b = buyBtn.Get()) {
    b->onClick.Subscribe([skin] { UIManager::Instance().GetPanel<SkinShopPanel>()->Buy(skin); });
  }
  if (engine::Button* b = UseBtn.Get()) {
    b->onClick.Subscribe([skin] { UIManager::Instance().GetPanel<SkinShopPanel>()->Use(skin); });
  }
}

// Exactly one of the three buttons is shown for a valid state: with 1, the price tag, `buyBtn` and
// `UsedBtn` are hidden and `UseBtn` appears. A value outside 0 to 2 is still stored in `state`,
// but the widgets stay as they were.
void SkinItem::UpdateState(std::int32_t newState) {
  state = newState;
  if (newState < 0 || newState > 2) return;
  if (engine::GameObject* tag = priceObj.Get()) tag->SetActive(newState == 0);
  if (engine::Button* b = buyBtn.Get()) b->gameObject().SetActive(newState == 0);
  if (engine::Button* b = UseBtn.Get()) b->gameObject().SetActive(newState == 1);
  if (engine::Button* b = UsedBtn.Get()) b->gameObject().SetActive(newState == 2);
}

}  // namespace deckhand

using deckhand::SkinItem;
DECKHAND_REGISTER_COMPONENT(deckhand::SkinItem, engine::Component,
                            engine::Setting("id", &SkinItem::id)
                                .Note("the skin's id, also its place in the shop's list, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("price", &SkinItem::price)
                                .Note("coins, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("state", &SkinItem::state)
                                .Note("last state shown: 0 for sale, 1 owned, 2 worn")
                                .ReadOnly(),
                            engine::Setting("priceObj", &SkinItem::priceObj),
                            engine::Setting("priceText", &SkinItem::priceText),
                            engine::Setting("buyBtn", &SkinItem::buyBtn),
                            engine::Setting("UseBtn", &SkinItem::UseBtn),
                            engine::Setting("UsedBtn", &SkinItem::UsedBtn));
