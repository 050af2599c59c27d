#pragma once
// The menu's host entries: privacy-policy, more-games and logout buttons and the support e-mail
// line, each shown as the channel record says. The two buttons are wired here: a click on
// `policyButton` sends the privacy command, on `moreButton` the more-games command.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "host/channel_obj.h"

namespace deckhand {

class AdShowView : public engine::Component {
 public:
  engine::Handle<engine::GameObject> policyButton;
  engine::Handle<engine::GameObject> moreButton;
  engine::Handle<engine::GameObject> resButton;
  engine::Handle<engine::Text> emailText;

  void Awake() override;
  void Start() override;

  void OnClickPolicyButton();
  void OnClickMoreButton();
  void Apply(const ChannelObj& channel);
};

}  // namespace deckhand
