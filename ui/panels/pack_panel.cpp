#include "ui/panels/pack_panel.h"

#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "host/ad_show.h"
#include "ui/panels/main_panel.h"
#include "ui/panels/tips_panel.h"
#include "ui/rewarded_video.h"
#include "ui/ui_manager.h"

namespace deckhand {
namespace {
const AlertText kPackFailed{"获得礼包奖励失败!", "Failed to obtain Package!"};
}  // namespace

void PackPanel::Init() {
  // Init runs again after a claim to refresh the button; the buttons are wired once.
  if (!wired_) {
    wired_ = true;
    OnClick(closeBtn, [] {
      UIManager::Instance().HidePanel<PackPanel>();
      PlayButtonSound();
    });
    OnClick(getPackBtn, [this] {
      GetPackReward();
      PlayButtonSound();
    });
  }
  RefPackBtn();
}

void PackPanel::RefPackBtn() {
  bool claimed = BrawnManager::Instance().IsGetPack();
  if (engine::Button* b = getPackBtn.Get()) b->gameObject().SetActive(!claimed);
  if (engine::GameObject* t = claimedText.Get()) t->SetActive(claimed);
}

void PackPanel::ShowPanel() {
  BasePanel::ShowPanel();
  RefPackBtn();
  AdShow::AdCom();
}

void PackPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void PackPanel::GetPackReward() {
  engine::Log::Info("获得礼包");
  engine::Handle<PackPanel> self = Self<PackPanel>();
  engine::Sprite icon = itemSprite;
  ShowRewardedVideo({VideoReward::GetPackItem, kPackFailed, std::nullopt}, [self, icon] {
    GrantPack(icon);
    if (PackPanel* p = self.Get()) p->Init();
  });
}

void PackPanel::GetAllReward() { GrantPack(itemSprite); }

void PackPanel::GrantPack(const engine::Sprite& icon) {
  BrawnManager& profile = BrawnManager::Instance();
  if (profile.IsGetPack()) {
    engine::Log::Warning("the starter pack was claimed already; not granted again");
    return;
  }
  // One batch: a kill can neither keep the coins with the pack still on offer, nor the reverse.
  if (!profile.Batch([&] {
        profile.AddCoins(2000);
        profile.AddBrawns(20);
        profile.GetPack();
      })) {
    engine::Log::Error("the starter pack could not be saved; it was not granted");
    AdShow::AdAlert(kPackFailed.ch, kPackFailed.en);
    return;
  }

  // The counters and the HUD's pack offer follow the profile's signals; acknowledging the notice
  // makes sure the menu's counter is there (hidden when absent) and closes the pack's panel: the
  // pack is collected, there is nothing left to do on it.
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<TipsPanel>();
  ui.GetPanel<TipsPanel>()->UpdateContext(AdShow::AdFanYi("新手礼包", "Starter pack"), icon, [] {
    UIManager& manager = UIManager::Instance();
    manager.GetPanel<MainPanel>();
    if (manager.FindPanel(UIManager::PanelName<PackPanel>())) manager.HidePanel<PackPanel>();
  });
}

}  // namespace deckhand

using deckhand::PackPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::PackPanel, deckhand::BasePanel, engine::Setting("closeBtn", &PackPanel::closeBtn),
                            engine::Setting("getPackBtn", &PackPanel::getPackBtn),
                            engine::Setting("itemSprite", &PackPanel::itemSprite),
                            engine::Setting("claimedText", &PackPanel::claimedText));
