#pragma once
// The icon native ad: a small ad the host places on the screen ("callIconNaviteData"), in a full
// form (picture or texts, title, source, close button) or, with icon type 2, as a mini icon with
// its own close button. Both forms are placed by `positionAssay` from the description's icon
// record (anchor by "left"/"right"/"top"/"bottom", offsets in screen pixels, clamped to the
// screen). It reports with "icon_reportAdShow", "icon_reportAdClick", "icon_startDownload" and
// "icon_reportAdclose", each with the ad's id; the host's IconSetActive shows or hides the group.
//
// The component sits on the canvas root, which stays active (its canvas draws one unit a pixel);
// `Icon_NativeGroup` holds both forms. The first one made is kept across scene loads.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "host/native_ad_pictures.h"
#include "host/native_ad_view.h"

namespace deckhand {

class ADCanvasIconInfo : public engine::Component, public NativeAdView {
 public:
  engine::Handle<engine::GameObject> Icon_NativeGroup;
  // The mini form.
  engine::Handle<engine::GameObject> Icon_miniAD;
  engine::Handle<engine::Image> Icon_miniAdImage;
  engine::Handle<engine::GameObject> Icon_miniAdCloseBtn;
  engine::Handle<engine::GameObject> Icon_miniAdCloseIcon;
  // The full form.
  engine::Handle<engine::GameObject> Icon_NativeAd;
  engine::Handle<engine::GameObject> Icon_AdImageGroup;
  engine::Handle<engine::Image> Icon_AdImage;
  engine::Handle<engine::GameObject> Icon_AdTextGroup;
  engine::Handle<engine::GameObject> Icon_AdSmallGroup;
  engine::Handle<engine::Image> Icon_AdSmallImage;
  engine::Handle<engine::GameObject> Icon_AdThreeGroup;
  std::vector<engine::Handle<engine::Image>> Icon_AdThreeImages;
  engine::Handle<engine::GameObject> Icon_AdVideoGroup;
  engine::Handle<engine::Image> Icon_Advideo;
  engine::Handle<engine::GameObject> Icon_AdCloseBtn;
  engine::Handle<engine::GameObject> Icon_AdCloseIcon;
  engine::Handle<engine::Text> Icon_AdSourceText;
  engine::Handle<engine::Text> Icon_AdTitle;

  // Button bindings, as on the full view.
  std::vector<engine::Handle<engine::GameObject>> clickButtons;
  std::vector<engine::Handle<engine::GameObject>> downloadButtons;
  std::vector<engine::Handle<engine::GameObject>> closeButtons;
  std::vector<engine::Handle<engine::GameObject>> closeBgButtons;
  std::vector<engine::Handle<engine::GameObject>> textGroupButtons;

  // Picture downloads: seconds to connect and for the whole picture.
  float pictureConnectTimeout = 10;
  float pictureTimeout = 30;

  // Run-time state.
  bool AdTextGroupBtn = false;
  bool AdCloseIconBtn = false;
  std::string adId;

  ADCanvasIconInfo() : pictures_(NativeAdPictures::Voice::Icon) {}

  static ADCanvasIconInfo* Instance();

  void Awake() override;
  void OnDestroy() override;

  Placement placement() const override { return Placement::Icon; }
  void showNativeAD(const VantorNaviteAdData& adInfo) override;
  void onCallNativeClose() override;
  void SetGroupActive(bool active) override { setIconShow(active); }

  // Shows or hides the whole icon group.
  void setIconShow(bool show);

  void clickNativeBtn();
  void onNativeDownload();
  void onNativeClose();
  void clickNativeCloseBg();
  void clickNativeTextGroup();

  void infoNative();

  const NativeAdPictures& pictures() const { return pictures_; }

 private:
  NativeAdPictures pictures_;
};

}  // namespace deckhand
