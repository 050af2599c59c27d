/*
 * Offers the free-coins dialog and pays its reward. A press on the free button only asks for a
 * rewarded video; the coins are added in the video's callback, which then makes sure both coin
 * counters exist and closes the dialog through the UI manager.
 */
#include "ui/panels/get_coins_panel.h"

#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "engine/core/registry.h"
#include "host/ad_show.h"
#include "ui/panels/game_panel.h"
#include "ui/panels/main_panel.h"
#include "ui/rewarded_video.h"
#include "ui/ui_manager.h"

namespace deckhand {

void GetCoinsPanel::Init() {
  OnClick(noBtn, [] {
    UIManager::Instance().HidePanel<GetCoinsPanel>();
    PlayButtonSound();
  });
  OnClick(freeBtn, [this] {
    GetCoins();
    PlayButtonSound();
  });
}

void GetCoinsPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void GetCoinsPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void GetCoinsPanel::GetCoins() {
  // The callback captures nothing, not even this panel, and reaches the balance and the panels
  // through their singletons. That is what lets a late answer pay after the panel has been
  // destroyed; capturing `this` would break it.
  ShowRewardedVideo({VideoReward::Coins,
                     {"领取金币失败!", "Failed to collect coins!"},
                     AlertText{"恭喜成功领取500金币!", "Congratulations on successfully get 500 coins!"}},
                    [] {
                      BrawnManager::Instance().AddCoins(500);
                      // Both counters are there from now on (made hidden when absent); they
                      // follow the balance themselves.
                      UIManager& ui = UIManager::Instance();
                      ui.GetPanel<MainPanel>();
                      ui.GetPanel<GamePanel>();
                      ui.HidePanel<GetCoinsPanel>();
                    });
}

}  // namespace deckhand

using deckhand::GetCoinsPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::GetCoinsPanel, deckhand::BasePanel,
                            engine::Setting("noBtn", &GetCoinsPanel::noBtn),
                            engine::Setting("freeBtn", &GetCoinsPanel::freeBtn));
