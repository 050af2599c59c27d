/*
 * Drives the full-panel ad: a host description goes in through showNativeAD, and commands carrying
 * the ad's id come out. Awake claims the single instance, wires the buttons and empties the view;
 * Start then fits the canvas scaler to the screen's orientation. Each new description first passes
 * through infoNative, then sets texts, tap flags and one picture layout, and reaches the panel and
 * the show report only if no check returned early. The stored adId and flags decide what later
 * taps send. Both ways of closing hide the panel and reset the view, but only the player's own
 * close is reported.
 */
#include "host/ad_canvas_info.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "host/client_ide_system.h"
#include "host/native_ad_layout.h"
#include "host/native_ad_wiring.h"
#include "host/payload_excerpt.h"

namespace deckhand {
namespace {

engine::SingleInstance<ADCanvasInfo> instance("ADCanvasInfo");

}  // namespace

ADCanvasInfo* ADCanvasInfo::Instance() { return instance.Get(); }

void ADCanvasInfo::Awake() {
  // Must come first: a copy that is refused must neither be kept across scene loads nor have its
  // buttons wired.
  if (!instance.Claim(*this)) return;
  engine::World::Instance().DontDestroyOnLoad(&gameObject());
  engine::Handle<ADCanvasInfo> self = this;
  WireButtons(clickButtons, self, &ADCanvasInfo::clickNativeBtn);
  WireButtons(downloadButtons, self, &ADCanvasInfo::onNativeDownload);
  WireButtons(closeButtons, self, &ADCanvasInfo::onNativeClose);
  WireButtons(closeBgButtons, self, &ADCanvasInfo::clickNativeCloseBg);
  WireButtons(textGroupButtons, self, &ADCanvasInfo::clickNativeTextGroup);
  infoNative();  // the slots start empty
}

void ADCanvasInfo::Start() {
  if (auto* scaler = GetComponent<engine::CanvasScaler>()) {
    // Orientation is read once, at start, and not followed afterwards. A 1920 by 1080 screen takes
    // the 1024 by 576 reference; a square one falls into the portrait branch because the test is
    // strictly greater.
    if (engine::Screen::width() > engine::Screen::height()) {
      scaler->matchWidthOrHeight = 1;
      scaler->referenceResolution = {1024, 576};
    } else {
      scaler->matchWidthOrHeight = 0;
      scaler->referenceResolution = {576, 1024};
    }
  }
}

void ADCanvasInfo::OnDestroy() { instance.Release(*this); }

// Leaves the NativeAd panel's own visibility and adId alone. The close methods hide the panel
// before calling this, and onNativeClose reads adId after it.
void ADCanvasInfo::infoNative() {
  SetShown(AdImageGroup, false);
  SetShown(AdSmallGroup, false);
  SetShown(AdThreeGroup, false);
  SetShown(AdVideoGroup, false);
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
  SetText(AdSourceText, "");
  SetText(AdBtnText, "");
  SetText(AdTitle, "");
  pictures_.Clear(Advideo.Get());
  pictures_.Clear(AdImage.Get());
  pictures_.Clear(AdSmallImage.Get());
  // showNativeAD also loads the first picture into the group's own image, so that image has to be
  // cleared along with the slots.
  if (engine::GameObject* group = AdThreeGroup.Get()) pictures_.Clear(group->GetComponent<engine::Image>());
  for (auto& image : AdThreeImages) pictures_.Clear(image.Get());
}

void ADCanvasInfo::showNativeAD(const VantorNaviteAdData& adInfo) {
  infoNative();
  // Logged ahead of the code check, so answers that are refused show up in the log too.
  engine::Log::Info(PayloadExcerpt(adInfo.ToJson(), 4096) + "=================>>>>>>>>>>>");
  if (adInfo.code != 200) return;
  if (adInfo.adList.empty()) {
    engine::Log::Warning("native ad: code 200 with an empty \"adList\"; nothing is shown");
    return;
  }
  // Further entries of the list are ignored; the texts, the pictures and the reported id all come
  // from this one.
  const VantorNaviteAdItem& item = adInfo.adList.front();
  SetText(AdSourceText, item.source);
  SetText(AdBtnText, item.clickBtnTxt);
  SetText(AdTitle, item.title);

  const VantorADConfig& config = adInfo.config;
  engine::Log::Info(VantorNaviteAdData::ToJson(config) + "============>希纳是");
  ApplyCloseButton(AdCloseBtn.Get(), config);
  // These two flags decide whether taps on the texts and on the close button's background count as
  // ad clicks; infoNative turned both off above, so they hold for this ad only.
  AdTextGroupBtn = config.isTextBtn;
  AdCloseIconBtn = config.closeBgBtn;

  pictures_.SetTimeouts(pictureConnectTimeout, pictureTimeout);
  const std::string firstUrl = item.imgUrlList.empty() ? "" : item.imgUrlList.front();
  switch (LayoutOf(item.creativeType)) {
    case NativeAdLayout::BigPicture:
      // Big picture and video need a URL: without one the method ends before the panel is shown
      // and the impression reported.
      if (firstUrl.empty()) return;
      pictures_.Load(firstUrl, AdImage.Get());
      SetShown(AdImageGroup, true);
      break;
    case NativeAdLayout::Video:
      if (firstUrl.empty()) return;
      pictures_.Load(firstUrl, Advideo.Get());
      SetShown(AdVideoGroup, true);
      break;
    case NativeAdLayout::SmallPicture:
      engine::Log::Info("creativeType " + std::to_string(item.creativeType) + " 加载SmallImage");
      // A small-picture ad may lack its picture; the group and the panel still show, and the ad is
      // reported.
      if (!firstUrl.empty()) pictures_.Load(firstUrl, AdSmallImage.Get());
      SetShown(AdSmallGroup, true);
      break;
    case NativeAdLayout::ThreePictures: {
      if (item.imgUrlList.empty()) return;
      // This check keeps the index into AdThreeImages below in range, and it stands before the
      // first Load so a refused ad starts no download. Four URLs for three slots load nothing; two
      // URLs for three slots pass and leave the third slot cleared.
      if (item.imgUrlList.size() > AdThreeImages.size()) {
        engine::Log::Warning("native ad: " + std::to_string(item.imgUrlList.size()) + " pictures for " +
                             std::to_string(AdThreeImages.size()) + " slots; nothing is shown");
        return;
      }
      // The first URL goes to the group's image and again to slot 0, so three URLs make four Load
      // calls when the group is set.
      if (engine::GameObject* group = AdThreeGroup.Get()) pictures_.Load(firstUrl, group->GetComponent<engine::Image>());
      for (std::size_t i = 0; i < item.imgUrlList.size(); ++i) pictures_.Load(item.imgUrlList[i], AdThreeImages[i].Get());
      SetShown(AdThreeGroup, true);
      break;
    }
    case NativeAdLayout::TextOnly: break;
  }
  // Reached by every layout that passed its checks, text-only included. adId is replaced only
  // here, just before the show command that carries it.
  SetShown(NativeAd, true);
  adId = item.adId;
  ClientIdeSystem::Control(kFullAdCommands.show, adId);
}

void ADCanvasInfo::clickNativeBtn() {
  engine::Log::Info("点击广告");
  if (!adId.empty()) ClientIdeSystem::Control(kFullAdCommands.click, adId);
}

void ADCanvasInfo::onNativeDownload() {
  engine::Log::Info("点击下载按钮");
  if (!adId.empty()) ClientIdeSystem::Control(kFullAdCommands.download, adId);
}

// The close command goes out even with an empty adId, while clicks and downloads need one.
void ADCanvasInfo::onNativeClose() {
  engine::Log::Info("关闭广告");
  SetShown(NativeAd, false);
  infoNative();
  ClientIdeSystem::Control(kFullAdCommands.close, adId);
}

// An allowed tap is handed to clickNativeBtn, so it sends the same click command and is likewise
// dropped when adId is empty.
void ADCanvasInfo::clickNativeCloseBg() {
  engine::Log::Info("点击关闭");
  if (AdCloseIconBtn) clickNativeBtn();
}

void ADCanvasInfo::clickNativeTextGroup() {
  engine::Log::Info("点击文字");
  if (AdTextGroupBtn) clickNativeBtn();
}

// Clears the view as onNativeClose does but sends no close command.
void ADCanvasInfo::onCallNativeClose() {
  SetShown(NativeAd, false);
  infoNative();
}

}  // namespace deckhand

// Setting names are spelled out by hand, so renaming a member does not change the name scene data
// uses. Both timeouts are checked against 0.05 to 600 seconds, and the run-time state is
// registered read-only.
DECKHAND_REGISTER_COMPONENT(
    deckhand::ADCanvasInfo, engine::Component, engine::Setting("NativeAd", &deckhand::ADCanvasInfo::NativeAd),
    engine::Setting("AdImageGroup", &deckhand::ADCanvasInfo::AdImageGroup),
    engine::Setting("AdImage", &deckhand::ADCanvasInfo::AdImage),
    engine::Setting("AdTextGroup", &deckhand::ADCanvasInfo::AdTextGroup),
    engine::Setting("AdSmallGroup", &deckhand::ADCanvasInfo::AdSmallGroup),
    engine::Setting("AdSmallImage", &deckhand::ADCanvasInfo::AdSmallImage),
    engine::Setting("AdThreeGroup", &deckhand::ADCanvasInfo::AdThreeGroup),
    engine::Setting("AdThreeImages", &deckhand::ADCanvasInfo::AdThreeImages),
    engine::Setting("AdVideoGroup", &deckhand::ADCanvasInfo::AdVideoGroup),
    engine::Setting("Advideo", &deckhand::ADCanvasInfo::Advideo),
    engine::Setting("AdCloseBtn", &deckhand::ADCanvasInfo::AdCloseBtn),
    engine::Setting("AdCloseIcon", &deckhand::ADCanvasInfo::AdCloseIcon),
    engine::Setting("AdBtn", &deckhand::ADCanvasInfo::AdBtn),
    engine::Setting("AdBtnText", &deckhand::ADCanvasInfo::AdBtnText),
    engine::Setting("AdSourceText", &deckhand::ADCanvasInfo::AdSourceText),
    engine::Setting("AdTitle", &deckhand::ADCanvasInfo::AdTitle),
    engine::Setting("clickButtons", &deckhand::ADCanvasInfo::clickButtons).Note("each calls clickNativeBtn"),
    engine::Setting("downloadButtons", &deckhand::ADCanvasInfo::downloadButtons).Note("each calls onNativeDownload"),
    engine::Setting("closeButtons", &deckhand::ADCanvasInfo::closeButtons).Note("each calls onNativeClose"),
    engine::Setting("closeBgButtons", &deckhand::ADCanvasInfo::closeBgButtons).Note("each calls clickNativeCloseBg"),
    engine::Setting("textGroupButtons", &deckhand::ADCanvasInfo::textGroupButtons)
        .Note("each calls clickNativeTextGroup"),
    engine::Setting("pictureConnectTimeout", &deckhand::ADCanvasInfo::pictureConnectTimeout)
        .Note("seconds to connect for a picture")
        .Check(engine::Between(0.05, 600)),
    engine::Setting("pictureTimeout", &deckhand::ADCanvasInfo::pictureTimeout)
        .Note("seconds for a whole picture")
        .Check(engine::Between(0.05, 600)),
    engine::Setting("AdTextGroupBtn", &deckhand::ADCanvasInfo::AdTextGroupBtn).ReadOnly(),
    engine::Setting("AdCloseIconBtn", &deckhand::ADCanvasInfo::AdCloseIconBtn).ReadOnly(),
    engine::Setting("adId", &deckhand::ADCanvasInfo::adId).ReadOnly());
