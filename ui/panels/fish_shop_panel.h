#pragma once
// The upgrade shop: one row for each of the knife (id 0), the rod (id 1) and the hook (id 2),
// whose buy buttons call Buy(id). It only shows the lines of the run's ShopManager (a service
// with its lines in the records, fishing/shop_manager.h); `shopManager` refers to it, so the
// flows that reach the shop through this panel keep working.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/base_panel.h"

namespace deckhand {

class ShopManager;
class ShopItem;

class FishShopPanel : public BasePanel {
 public:
  engine::Handle<ShopManager> shopManager;
  std::vector<engine::Handle<ShopItem>> shopItems;
  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Text> coinsText;  // optional: the balance, kept current

  void Awake() override;
  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void Update() override;

  void RefItem();
  // Buys the next step of the line when the player can pay and the line has one; otherwise
  // opens the free-coins panel. Any other id buys nothing. The rows and the HUD's coin count
  // are refreshed either way. True when something was bought.
  bool Buy(std::int32_t id);

  // The run's shop, which `shopManager` then refers to.
  ShopManager* Shop();
};

}  // namespace deckhand
