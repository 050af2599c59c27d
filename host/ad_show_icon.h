#pragma once
// On the ad icon objects: shown exactly when the channel shows ad icons (showAdIcon).
#include "host/ad_show_channel_toggle.h"

namespace deckhand {

class AdShowIcon : public AdShowChannelToggle<AdShowIcon> {
 public:
  static bool ShowFor(const ChannelObj& channel) { return channel.showAdIcon; }
};

}  // namespace deckhand
