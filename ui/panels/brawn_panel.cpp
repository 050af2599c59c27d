/*
 * Offers stamina for a rewarded video. The free button only sends the request and leaves the
 * dialog open; paying BrawnManager and closing the dialog both happen in the callback given to
 * ShowRewardedVideo.
 */
#include "ui/panels/brawn_panel.h"

#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "engine/core/registry.h"
#include "host/ad_show.h"
#include "ui/rewarded_video.h"
#include "ui/ui_manager.h"

namespace deckhand {

void BrawnPanel::Init() {
  OnClick(noBtn, [] {
    UIManager::Instance().HidePanel<BrawnPanel>();
    PlayButtonSound();
  });
  OnClick(freeBtn, [this] {
    GetBrawn();
    PlayButtonSound();
  });
}

void BrawnPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void BrawnPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

// The callback holds nothing of the dialog: a late answer pays all the same.
void BrawnPanel::GetBrawn() {
  // The amount stands in three places, the two success texts and the AddBrawns call in the
  // callback, so a change to one needs the others.
  ShowRewardedVideo({VideoReward::Brawns,
                     {"领取体力失败!", "Failed to collect brawns!"},
                     AlertText{"恭喜成功领取10体力!", "Congratulations on successfully get 10 brawns!"}},
                    [] {
                      BrawnManager::Instance().AddBrawns(10);
                      // Closing comes after the payment and goes by panel type, so the payment
                      // does not depend on the dialog.
                      UIManager::Instance().HidePanel<BrawnPanel>();
                    });
}

}  // namespace deckhand

using deckhand::BrawnPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::BrawnPanel, deckhand::BasePanel, engine::Setting("noBtn", &BrawnPanel::noBtn),
                            engine::Setting("freeBtn", &BrawnPanel::freeBtn));
