#pragma once
// The full native ad: a panel on a canvas of its own that the host fills with an ad description
// ("callNaviteData"). It shows the first ad of the list in the layout its creativeType asks for,
// downloads its pictures, sizes and places the close button from the description's config, and
// reports the impression ("reportAdShow"), clicks ("reportAdClick"), the download button
// ("startDownload") and the player's close ("reportAdclose") with the ad's id.
//
// The component sits on the canvas root, which stays active; `NativeAd` is the panel it shows and
// hides. The first one made is kept across scene loads; later copies step aside. The buttons are
// wired from the scene data's lists (each entry an object with a Button).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "host/native_ad_pictures.h"
#include "host/native_ad_view.h"

namespace deckhand {

class ADCanvasInfo : public engine::Component, public NativeAdView {
 public:
  engine::Handle<engine::GameObject> NativeAd;
  engine::Handle<engine::GameObject> AdImageGroup;
  engine::Handle<engine::Image> AdImage;
  engine::Handle<engine::GameObject> AdTextGroup;
  engine::Handle<engine::GameObject> AdSmallGroup;
  engine::Handle<engine::Image> AdSmallImage;
  engine::Handle<engine::GameObject> AdThreeGroup;  // its own image takes the first picture
  std::vector<engine::Handle<engine::Image>> AdThreeImages;
  engine::Handle<engine::GameObject> AdVideoGroup;
  engine::Handle<engine::Image> Advideo;
  engine::Handle<engine::GameObject> AdCloseBtn;   // the close button's hit area (sized by the config)
  engine::Handle<engine::GameObject> AdCloseIcon;  // the cross inside it
  engine::Handle<engine::GameObject> AdBtn;
  engine::Handle<engine::Text> AdBtnText;
  engine::Handle<engine::Text> AdSourceText;
  engine::Handle<engine::Text> AdTitle;

  // Button bindings: objects whose Button calls clickNativeBtn, onNativeDownload, onNativeClose,
  // clickNativeCloseBg and clickNativeTextGroup.
  std::vector<engine::Handle<engine::GameObject>> clickButtons;
  std::vector<engine::Handle<engine::GameObject>> downloadButtons;
  std::vector<engine::Handle<engine::GameObject>> closeButtons;
  std::vector<engine::Handle<engine::GameObject>> closeBgButtons;
  std::vector<engine::Handle<engine::GameObject>> textGroupButtons;

  // Picture downloads: seconds to connect and for the whole picture.
  float pictureConnectTimeout = 10;
  float pictureTimeout = 30;

  // Run-time state.
  bool AdTextGroupBtn = false;  // a tap on the texts is a click
  bool AdCloseIconBtn = false;  // a tap on the close button's background is a click
  std::string adId;

  ADCanvasInfo() : pictures_(NativeAdPictures::Voice::Full) {}

  static ADCanvasInfo* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  Placement placement() const override { return Placement::Full; }
  void showNativeAD(const VantorNaviteAdData& adInfo) override;
  void onCallNativeClose() override;

  void clickNativeBtn();
  void onNativeDownload();
  void onNativeClose();
  void clickNativeCloseBg();
  void clickNativeTextGroup();

  // Empties the view: groups hidden, flags cleared, texts emptied, pictures removed.
  void infoNative();

  const NativeAdPictures& pictures() const { return pictures_; }

 private:
  NativeAdPictures pictures_;
};

}  // namespace deckhand
