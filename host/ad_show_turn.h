#pragma once
// On the objects the oppo channels must not show: hidden for oppo, oppo_rpk and oppo_o_rpk.
#include "host/ad_show_channel_toggle.h"

namespace deckhand {

class AdShowTurn : public AdShowChannelToggle<AdShowTurn> {
 public:
  static bool ShowFor(const ChannelObj& channel) { return !channel.IsOppoFamily(); }
};

}  // namespace deckhand
