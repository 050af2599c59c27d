/*
 * Runs a catching game in two screens, an opening form and a rain form, that ends in a rewarded
 * video or a plain close. Init shows the opening form and StartRain swaps to the other; the rain
 * then reports catches to OnBtnClick, which counts them against btnMax. Reaching the target
 * requests the video and closes the panel at once, so payment happens later in the static
 * GetReward.
 */
#include "ui/panels/fdy_panel.h"

#include "core/bk_music.h"
#include "core/button_sound.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "host/ad_show.h"
#include "host/client_ide.h"
#include "ui/panels/main_panel.h"
#include "ui/panels/tap_bonus.h"
#include "ui/ui_manager.h"

namespace deckhand {

void FDYPanel::Init() {
  btnMax = engine::Random::Range(3, 8);
  StartCoroutine(ShowCloseButtonLater(closeBtn, closeBtnTime, fadeTime));
  // Both forms are set explicitly, so the panel starts on the opening screen whatever the template
  // left active.
  if (OpenForm) OpenForm->SetActive(true);
  if (FDYForm) FDYForm->SetActive(false);
  OnClick(closeBtn, [] {
    UIManager::Instance().HidePanel<FDYPanel>();
    PlayButtonSound();
  });
  OnClick(openBtn, [this] { StartRain(); });
  OnClick(formBtn, [this] { StartRain(); });
}

void FDYPanel::StartRain() {
  if (OpenForm) OpenForm->SetActive(false);
  // No call starts the rain: showing this form does, which is why Init keeps it inactive until
  // now.
  if (FDYForm) FDYForm->SetActive(true);
  PlayButtonSound();
}

void FDYPanel::ShowPanel() {
  BasePanel::ShowPanel();
  StartCoroutine(PopAndRock(fdItem));
  engine::Time::SetTimeScale(0);
}

void FDYPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  DestroyTagged("FDY");
  ResumePlayTime();
}

// With btnMax at 3, the first two catches only count; the third brings btnNum to 3, resets it to
// 0, requests the video and closes the panel.
void FDYPanel::OnBtnClick() {
  // Catches arriving after the request are dropped. Nothing sets asked_ back to false, so one
  // panel object asks at most once.
  if (asked_) return;
  btnNum += 1;
  engine::Log::Info("福袋雨:" + std::to_string(btnNum));
  AdShow::AdVibShort();
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/FDBtn");
  if (btnNum >= btnMax) {
    btnNum = 0;
    asked_ = true;
    // The callback captures nothing, because onDele closes the panel on the next line, before the
    // reward is due.
    RequestBonusVideo(QOperate::LBR, [] { GetReward(); });
    onDele();
  }
}

void FDYPanel::onDele() {
  // The leftover buttons are cleared before the panel is hidden; a panel without a rain skips
  // this.
  if (RainAnime* rain = rainAnime.Get()) rain->ClearBtn();
  UIManager::Instance().HidePanel<FDYPanel>();
}

void FDYPanel::GetReward() {
  std::int32_t coins = PayBonusReward();
  ResumePlayTime();
  UIManager::Instance().HidePanel<FDYPanel>();
  ShowBonusNotice(coins, [] {
    if (MainPanel* menu = UIManager::Instance().GetPanel<MainPanel>()) menu->ChangeCoins();
  });
}

}  // namespace deckhand

using deckhand::FDYPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::FDYPanel, deckhand::BasePanel,
                            engine::Setting("rainAnime", &FDYPanel::rainAnime),
                            engine::Setting("fdItem", &FDYPanel::fdItem),
                            engine::Setting("closeBtn", &FDYPanel::closeBtn),
                            engine::Setting("openBtn", &FDYPanel::openBtn),
                            engine::Setting("formBtn", &FDYPanel::formBtn),
                            engine::Setting("OpenForm", &FDYPanel::OpenForm),
                            engine::Setting("FDYForm", &FDYPanel::FDYForm),
                            engine::Setting("btnNum", &FDYPanel::btnNum).Note("buttons caught").ReadOnly(),
                            engine::Setting("btnMax", &FDYPanel::btnMax)
                                .Note("catches needed, drawn when the panel is set up")
                                .ReadOnly(),
                            engine::Setting("closeBtnTime", &FDYPanel::closeBtnTime)
                                .Note("seconds before the close button shows, 0 to 60")
                                .Check(engine::Between(0, 60)));
