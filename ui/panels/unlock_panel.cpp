/*
 * Ties the unlock dialog's two buttons to the UI manager and the rewarded video. The unlock button
 * only asks for the video; the level is unlocked and the dialog closed in the callback for a
 * watched answer, so an unwatched one leaves the dialog open.
 */
#include "ui/panels/unlock_panel.h"

#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "engine/core/registry.h"
#include "host/ad_show.h"
#include "ui/panels/level_panel.h"
#include "ui/rewarded_video.h"
#include "ui/ui_manager.h"

namespace deckhand {

void UnlockPanel::Init() {
  OnClick(closeBtn, [] {
    UIManager::Instance().HidePanel<UnlockPanel>();
    PlayButtonSound();
  });
  OnClick(unLockBtn, [this] {
    PlayButtonSound();
    UnLockLevel();
  });
}

void UnlockPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

// `cellBack` goes on to the base class, which does the actual hiding; the host is told about the
// home screen after that.
void UnlockPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void UnlockPanel::UnLockLevel() {
  ShowRewardedVideo({VideoReward::UnLock,
                     {"解锁关卡失败!", "Unlock level failed!"},
                     AlertText{"恭喜成功解锁下一关卡!", "Congratulations on successfully unlocking the next level!"}},
                    [] {
                      // The callback captures nothing and reaches everything through the managers,
                      // because it can run after this dialog is gone. The profile advances first,
                      // so the level panel is updated against the new level count.
                      BrawnManager::Instance().NextLevel();
                      UIManager::Instance().GetPanel<LevelPanel>()->SetUnLockingStatus();
                      UIManager::Instance().HidePanel<UnlockPanel>();
                    });
}

}  // namespace deckhand

using deckhand::UnlockPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::UnlockPanel, deckhand::BasePanel,
                            engine::Setting("unLockBtn", &UnlockPanel::unLockBtn),
                            engine::Setting("closeBtn", &UnlockPanel::closeBtn));
