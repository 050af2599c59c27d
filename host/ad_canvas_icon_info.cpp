/*
 * Fills and empties the icon ad view from a host description and turns button taps into host
 * commands. Awake claims the single-instance slot, wires the scene's button lists to the handlers
 * and empties the view. After that showNativeAD resets through infoNative, fills texts, flags and
 * pictures, picks the mini or the full form and reports the ad as shown. The tap handlers rely on
 * the adId and the two flags it leaves behind. Closing runs infoNative again, with a report from
 * onNativeClose and without one from onCallNativeClose.
 */
#include "host/ad_canvas_icon_info.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "host/client_ide_system.h"
#include "host/native_ad_layout.h"
#include "host/native_ad_wiring.h"
#include "host/payload_excerpt.h"

namespace deckhand {
namespace {

engine::SingleInstance<ADCanvasIconInfo> instance("ADCanvasIconInfo");

}  // namespace

ADCanvasIconInfo* ADCanvasIconInfo::Instance() { return instance.Get(); }

void ADCanvasIconInfo::Awake() {
  // A copy that fails the claim leaves here, before it is kept across scene loads and before its
  // button lists get handlers.
  if (!instance.Claim(*this)) return;
  engine::World::Instance().DontDestroyOnLoad(&gameObject());
  engine::Handle<ADCanvasIconInfo> self = this;
  WireButtons(clickButtons, self, &ADCanvasIconInfo::clickNativeBtn);
  WireButtons(downloadButtons, self, &ADCanvasIconInfo::onNativeDownload);
  WireButtons(closeButtons, self, &ADCanvasIconInfo::onNativeClose);
  WireButtons(closeBgButtons, self, &ADCanvasIconInfo::clickNativeCloseBg);
  WireButtons(textGroupButtons, self, &ADCanvasIconInfo::clickNativeTextGroup);
  infoNative();  // the slots start empty
}

void ADCanvasIconInfo::OnDestroy() { instance.Release(*this); }

void ADCanvasIconInfo::setIconShow(bool show) { SetShown(Icon_NativeGroup, show); }

// Hides both forms and the picture groups but not Icon_NativeGroup, so the close methods hide that
// themselves. adId is kept as well, which onNativeClose needs for its report.
void ADCanvasIconInfo::infoNative() {
  SetShown(Icon_AdImageGroup, false);
  SetShown(Icon_AdSmallGroup, false);
  SetShown(Icon_AdThreeGroup, false);
  SetShown(Icon_AdVideoGroup, false);
  SetShown(Icon_miniAD, false);
  SetShown(Icon_NativeAd, false);
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
  SetText(Icon_AdSourceText, "");
  SetText(Icon_AdTitle, "");
  pictures_.Clear(Icon_Advideo.Get());
  pictures_.Clear(Icon_AdImage.Get());
  pictures_.Clear(Icon_AdSmallImage.Get());
  for (auto& image : Icon_AdThreeImages) pictures_.Clear(image.Get());
  pictures_.Clear(Icon_miniAdImage.Get());
}

// Resets before looking at the code, so a refused answer also removes the previous ad's texts and
// pictures. The report comes last: a description that returns early sends none.
void ADCanvasIconInfo::showNativeAD(const VantorNaviteAdData& adInfo) {
  infoNative();
  if (adInfo.code != 200) return;
  if (adInfo.adList.empty()) {
    engine::Log::Warning("icon ad: code 200 with an empty \"adList\"; nothing is shown");
    return;
  }
  const VantorNaviteAdItem& item = adInfo.adList.front();
  SetText(Icon_AdSourceText, item.source);
  SetText(Icon_AdTitle, item.title);

  // Both forms are placed before the type is looked at; only the form chosen below gets its close
  // button configured.
  positionAssay(Icon_NativeAd.Get(), adInfo.icon);
  positionAssay(Icon_miniAD.Get(), adInfo.icon);
  engine::Log::Info(PayloadExcerpt(VantorNaviteAdData::ToJson(adInfo.icon), 4096));

  const VantorADConfig& config = adInfo.config;
  AdTextGroupBtn = config.isTextBtn;
  AdCloseIconBtn = config.closeBgBtn;

  pictures_.SetTimeouts(pictureConnectTimeout, pictureTimeout);
  const std::string firstUrl = item.imgUrlList.empty() ? "" : item.imgUrlList.front();
  if (adInfo.icon.type == 2) {
    ApplyCloseButton(Icon_miniAdCloseBtn.Get(), config);
    // The item's own icon wins over the picture list: with an empty icon and the list "a", "b",
    // the mini form loads "a".
    const std::string& url = item.icon.empty() ? firstUrl : item.icon;
    // With no picture URL at all there is nothing to fetch; the mini ad still shows.
    if (!url.empty()) pictures_.Load(url, Icon_miniAdImage.Get());
    SetShown(Icon_miniAD, true);
  } else {
    ApplyCloseButton(Icon_AdCloseBtn.Get(), config);
    switch (LayoutOf(item.creativeType)) {
      case NativeAdLayout::BigPicture:
        // A big picture or a video without a URL stops here, before the full form is shown or
        // reported; the small layout below goes on without one.
        if (firstUrl.empty()) return;
        pictures_.Load(firstUrl, Icon_AdImage.Get());
        SetShown(Icon_AdImageGroup, true);
        break;
      case NativeAdLayout::Video:
        if (firstUrl.empty()) return;
        pictures_.Load(firstUrl, Icon_Advideo.Get());
        SetShown(Icon_AdVideoGroup, true);
        break;
      case NativeAdLayout::SmallPicture:
        engine::Log::Info("creativeType " + std::to_string(item.creativeType) + " 加载SmallImage");
        if (!firstUrl.empty()) pictures_.Load(firstUrl, Icon_AdSmallImage.Get());
        SetShown(Icon_AdSmallGroup, true);
        break;
      case NativeAdLayout::ThreePictures:
        if (item.imgUrlList.empty()) return;
        // Just the first slot is loaded: with three URLs the second and third are not fetched, and
        // the other slots stay as infoNative left them.
        if (!Icon_AdThreeImages.empty()) pictures_.Load(firstUrl, Icon_AdThreeImages.front().Get());
        SetShown(Icon_AdThreeGroup, true);
        break;
      case NativeAdLayout::TextOnly: break;
    }
    SetShown(Icon_NativeAd, true);
  }
  // Also brings back a group that setIconShow or an earlier close has hidden.
  SetShown(Icon_NativeGroup, true);
  adId = item.adId;
  ClientIdeSystem::Control(kIconAdCommands.show, adId);
}

void ADCanvasIconInfo::clickNativeBtn() {
  engine::Log::Info("点击广告");
  if (!adId.empty()) ClientIdeSystem::Control(kIconAdCommands.click, adId);
}

void ADCanvasIconInfo::onNativeDownload() {
  engine::Log::Info("点击下载按钮");
  if (!adId.empty()) ClientIdeSystem::Control(kIconAdCommands.download, adId);
}

// The report can follow the reset because infoNative keeps adId. Unlike a click or a download, a
// close is sent even when adId is empty.
void ADCanvasIconInfo::onNativeClose() {
  engine::Log::Info("关闭广告");
  SetShown(Icon_NativeGroup, false);
  infoNative();
  ClientIdeSystem::Control(kIconAdCommands.close, adId);
}

// The flag comes from the config's closeBgBtn and is false after infoNative, so a tap on an
// emptied view is logged and nothing more.
void ADCanvasIconInfo::clickNativeCloseBg() {
  engine::Log::Info("点击关闭");
  if (AdCloseIconBtn) clickNativeBtn();
}

void ADCanvasIconInfo::clickNativeTextGroup() {
  engine::Log::Info("点击文字");
  if (AdTextGroupBtn) clickNativeBtn();
}

void ADCanvasIconInfo::onCallNativeClose() {
  SetShown(Icon_NativeGroup, false);
  infoNative();
}

}  // namespace deckhand

// The member's name doubles as the setting's name: adId becomes Setting("adId", ...). Renaming a
// member therefore renames its setting, and scene data that uses the old name has to follow.
#define ICON_SETTING(name) engine::Setting(#name, &deckhand::ADCanvasIconInfo::name)
DECKHAND_REGISTER_COMPONENT(
    deckhand::ADCanvasIconInfo, engine::Component, ICON_SETTING(Icon_NativeGroup), ICON_SETTING(Icon_miniAD),
    ICON_SETTING(Icon_miniAdImage), ICON_SETTING(Icon_miniAdCloseBtn), ICON_SETTING(Icon_miniAdCloseIcon),
    ICON_SETTING(Icon_NativeAd), ICON_SETTING(Icon_AdImageGroup), ICON_SETTING(Icon_AdImage),
    ICON_SETTING(Icon_AdTextGroup), ICON_SETTING(Icon_AdSmallGroup), ICON_SETTING(Icon_AdSmallImage),
    ICON_SETTING(Icon_AdThreeGroup), ICON_SETTING(Icon_AdThreeImages), ICON_SETTING(Icon_AdVideoGroup),
    ICON_SETTING(Icon_Advideo), ICON_SETTING(Icon_AdCloseBtn), ICON_SETTING(Icon_AdCloseIcon),
    ICON_SETTING(Icon_AdSourceText), ICON_SETTING(Icon_AdTitle),
    ICON_SETTING(clickButtons).Note("each calls clickNativeBtn"),
    ICON_SETTING(downloadButtons).Note("each calls onNativeDownload"),
    ICON_SETTING(closeButtons).Note("each calls onNativeClose"),
    ICON_SETTING(closeBgButtons).Note("each calls clickNativeCloseBg"),
    ICON_SETTING(textGroupButtons).Note("each calls clickNativeTextGroup"), 
    ICON_SETTING(pictureConnectTimeout).Note("seconds to connect for a picture").Check(engine::Between(0.05, 600)),
    ICON_SETTING(pictureTimeout).Note("seconds for a whole picture").Check(engine::Between(0.05, 600)),
    ICON_SETTING(AdTextGroupBtn).ReadOnly(),
    ICON_SETTING(AdCloseIconBtn).ReadOnly(), ICON_SETTING(adId).ReadOnly());
#undef ICON_SETTING
