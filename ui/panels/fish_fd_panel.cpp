/*
 * Runs a tapping game with a second gauge and no close button of its own. The base class drives
 * the taps and calls back into AskForVideo and ShowGauge, while this class pauses play on showing
 * and resumes it on hiding.
 */
#include "ui/panels/fish_fd_panel.h"

#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "host/client_ide.h"
#include "ui/panels/game_panel.h"
#include "ui/panels/main_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {

void FishFDPanel::Init() {
  // Draws 4 to 8, the upper bound being exclusive. TapsToAsk halves it in integers, so 7 asks
  // after 3.
  btnMax = engine::Random::Range(4, 9);
  StartCoroutine(ReduceProgress());
  OnClick(openBtn, [this] { onBtn(); });
}

void FishFDPanel::ShowPanel() {
  BasePanel::ShowPanel();
  engine::Time::SetTimeScale(0);
}

void FishFDPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  DestroyTagged("FD");
  ResumePlayTime();
}

void FishFDPanel::onDele() { UIManager::Instance().HidePanel<FishFDPanel>(); }

void FishFDPanel::AskForVideo() { RequestBonusVideo(QOperate::RP, [] { GetReward(); }); }

void FishFDPanel::ShowGauge(float fraction) {
  TapBonusPanel::ShowGauge(fraction);
  // Mirrors the base gauge's fraction, keeping both gauges in step; without a fishSlider the base
  // gauge works alone.
  if (engine::Slider* s = fishSlider.Get()) s->SetValue(fraction);
}

void FishFDPanel::GetReward() {
  std::int32_t coins = PayBonusReward();
  ResumePlayTime();
  UIManager::Instance().HidePanel<FishFDPanel>();
  ShowBonusNotice(coins, [] {
    // The menu and the HUD are looked up when the notice calls back, and whichever exists gets its
    // balance refreshed.
    UIManager& ui = UIManager::Instance();
    if (MainPanel* menu = ui.GetPanel<MainPanel>()) menu->ChangeCoins();
    if (GamePanel* hud = ui.GetPanel<GamePanel>()) hud->ChangeCoins();
  });
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::FishFDPanel, deckhand::TapBonusPanel,
                            engine::Setting("fishSlider", &deckhand::FishFDPanel::fishSlider));
