#pragma once
// Where the host's native ads are drawn: the full ad panel and the small icon ad are components
// of the current scene that also derive from this interface. The receiver looks them up when an
// ad, a hide or an icon toggle arrives, so a scene without them simply logs that none is there.
#include "host/vantor_navite_ad_data.h"

namespace deckhand {

class NativeAdView {
 public:
  enum class Placement { Full, Icon };

  virtual ~NativeAdView() = default;
  virtual Placement placement() const = 0;

  virtual void showNativeAD(const VantorNaviteAdData& adInfo) = 0;
  // The host's hide: closes the ad without reporting anything back.
  virtual void onCallNativeClose() = 0;
  // The host's IconSetActive: shows or hides the whole icon group (icon views only).
  virtual void SetGroupActive(bool /*active*/) {}

  // The first active, enabled view of that placement in the scene, or null.
  static NativeAdView* Find(Placement placement);
};

}  // namespace deckhand
