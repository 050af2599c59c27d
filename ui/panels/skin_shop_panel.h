#pragma once
// The skin shop: the deckhand's looks for coins, and which owned one is worn. Each skin's state
// is kept under `SaveSkinName` followed by its id (0 or absent not owned, 1 owned, 2 worn; at
// most one is 2 after any wear), the worn skin's id under `SaveCurrentSkinName`; the hub dresses
// the deckhand in it (hub/deckhand_skin.h). Skin 0 is free and worn from the first opening.
// `skinItems` entry i must be the skin of id i: anything else is a data error at load.
// Buy and Use with an id outside the list do nothing but a log line.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/base_panel.h"

namespace deckhand {

class SkinItem;

class SkinShopPanel : public BasePanel {
 public:
  engine::Handle<engine::Text> coins;
  engine::Handle<engine::Button> CloseBtn;
  engine::Handle<engine::Button> GetCoinsBtn;
  std::vector<engine::Handle<SkinItem>> skinItems;
  std::string SaveSkinName = "MarroItemSkin";
  std::string SaveCurrentSkinName = "CurrentMarroSkinNum";

  void Awake() override;
  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  void Buy(std::int32_t id);
  void Use(std::int32_t id);
  void RefItem();
  void ChangeCoins();

  // The stored state of skin `id` (0 when absent).
  std::int32_t StoredState(std::int32_t id) const;

 private:
  // The item of that id, or none with a log line naming `action`.
  SkinItem* ItemOf(std::int32_t id, const char* action) const;
  void StoreState(std::int32_t id, std::int32_t value) const;
};

}  // namespace deckhand
