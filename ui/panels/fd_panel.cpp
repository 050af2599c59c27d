/*
 * Runs a tapping panel that shows one random picture with matching texts and leads to a rewarded
 * video. Init draws the tap target, starts the timers and wires the buttons; ShowPanel picks the
 * picture and stops scaled time. The video's callback is the static GetReward, so paying does not
 * depend on the panel that asked. Closing and being paid both go through UIManager's HidePanel,
 * and this class's override lets play time run again.
 */
#include "ui/panels/fd_panel.h"

#include <array>

#include "core/button_sound.h"
#include "core/language_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "host/client_ide.h"
#include "ui/panels/main_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {
namespace {

struct PictureTexts {
  const char* contextZh;
  const char* contextEn;
  const char* buttonZh;
  const char* buttonEn;
};

// Row order must match FdTypeObj, because one index picks both the picture object and its texts.
constexpr std::array<PictureTexts, 4> kPictures{{
    {"连续点击助力打开福袋!", "Quick click to help open the lucky bag!", "打开福袋", "OPEN"},
    {"连续点击助力打开礼盒!", "Quickly click to help open the treasure chest!", "打开礼盒", "OPEN"},
    {"连续点击给气球充气领取道具!", "Quickly inflate the balloon to get items!", "充 气", "OPEN"},
    {"连续点击摇一摇抽取神秘道具!", "Quickly click to get items!", "摇一摇", "OPEN"},
}};

}  // namespace

// Returns false and leaves both outputs untouched for an index outside 0 to 3. The pointers refer
// to string literals, so they stay valid after the call. A language other than Chinese gets the
// English texts.
bool FDPanel::Texts(std::int32_t index, const char*& context, const char*& button) {
  if (index < 0 || index >= static_cast<std::int32_t>(kPictures.size())) return false;
  const PictureTexts& t = kPictures[static_cast<std::size_t>(index)];
  bool zh = LanguageManager::mLanguage == Language::Chinese;
  context = zh ? t.contextZh : t.contextEn;
  button = zh ? t.buttonZh : t.buttonEn;
  return true;
}

void FDPanel::Init() {
  // The upper bound is exclusive, so the target is 3 to 7.
  btnMax = engine::Random::Range(3, 8);
  StartCoroutine(ShowCloseButtonLater(closeBtn, closeBtnTime, fadeTime));
  StartCoroutine(ReduceProgress());
  OnClick(closeBtn, [] {
    UIManager::Instance().HidePanel<FDPanel>();
    PlayButtonSound();
  });
  OnClick(openBtn, [this] { onBtn(); });
}

void FDPanel::ShowPanel() {
  BasePanel::ShowPanel();
  // Clears whatever an earlier showing or the template left active, so that one picture at most is
  // up after the draw.
  for (auto& picture : FdTypeObj) {
    if (picture) picture->SetActive(false);
  }
  // The draw covers the text table, 0 to 3; ShowItem checks the index again because the length of
  // FdTypeObj comes from the template.
  fdIndex = engine::Random::Range(0, static_cast<int>(kPictures.size()));
  ShowItem(fdIndex);
  const char* context = "";
  const char* button = "";
  if (Texts(fdIndex, context, button)) {
    if (engine::Text* t = fdContext.Get()) t->text = context;
    if (engine::Text* t = fdBtnText.Get()) t->text = button;
  }
  engine::Time::SetTimeScale(0);
}

void FDPanel::ShowItem(std::int32_t type) {
  // A missing picture is logged and skipped, while ShowPanel still sets the texts and pauses play.
  if (type < 0 || type >= static_cast<std::int32_t>(FdTypeObj.size()) || !FdTypeObj[static_cast<std::size_t>(type)]) {
    engine::Log::Error("FDPanel: no picture " + std::to_string(type) + " (the template gives " +
                       std::to_string(FdTypeObj.size()) + ")");
    return;
  }
  StartCoroutine(PopAndRock(FdTypeObj[static_cast<std::size_t>(type)]));
}

void FDPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  DestroyTagged("FD");
  ResumePlayTime();
}

void FDPanel::onDele() { UIManager::Instance().HidePanel<FDPanel>(); }

void FDPanel::AskForVideo() { RequestBonusVideo(QOperate::RP, [] { GetReward(); }); }

// Paying comes first because the notice needs the amount. Play time is resumed here as well as in
// HidePanel, since the panel may already be gone when the video ends.
void FDPanel::GetReward() {
  std::int32_t coins = PayBonusReward();
  ResumePlayTime();
  UIManager::Instance().HidePanel<FDPanel>();
  ShowBonusNotice(coins, [] {
    if (MainPanel* menu = UIManager::Instance().GetPanel<MainPanel>()) menu->ChangeCoins();
  });
}

}  // namespace deckhand

using deckhand::FDPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::FDPanel, deckhand::TapBonusPanel,
                            engine::Setting("FdTypeObj", &FDPanel::FdTypeObj),
                            engine::Setting("closeBtn", &FDPanel::closeBtn),
                            engine::Setting("fdBtnText", &FDPanel::fdBtnText),
                            engine::Setting("fdContext", &FDPanel::fdContext),
                            engine::Setting("closeBtnTime", &FDPanel::closeBtnTime)
                                .Note("seconds before the close button shows, 0 to 60")
                                .Check(engine::Between(0, 60)),
                            engine::Setting("fdIndex", &FDPanel::fdIndex)
                                .Note("the picture shown: 0 lucky bag, 1 gift box, 2 balloon, 3 shaker")
                                .ReadOnly());
