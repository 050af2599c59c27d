#pragma once
// On the side-bar objects: shown exactly when the channel shows the side card (showSideCard).
#include "host/ad_show_channel_toggle.h"

namespace deckhand {

class AdShowSideBar : public AdShowChannelToggle<AdShowSideBar> {
 public:
  static bool ShowFor(const ChannelObj& channel) { return channel.showSideCard; }
};

}  // namespace deckhand
