/*
 * Opens the tips panel and gives it the reward and a callback. `then` runs before the coin
 * refresh, so coins it changes are already in the menu's display.
 */
#include "ui/reward_notice.h"

#include "ui/panels/main_panel.h"
#include "ui/panels/tips_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {

void ShowRewardNotice(int kind, std::int32_t amount, std::function<void()> then) {
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<TipsPanel>();
  if (TipsPanel* tips = ui.GetPanel<TipsPanel>()) {
    tips->UpdateContext(kind, amount, [then = std::move(then)] {
      if (then) then();
      if (MainPanel* menu = UIManager::Instance().GetPanel<MainPanel>()) menu->ChangeCoins();
    });
  }
}

}  // namespace deckhand
