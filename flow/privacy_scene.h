#pragma once
// "QPrivacyPolicy" when the host opens it in the middle of a run: full speed, and no panel of the
// run left over it (a pause would otherwise keep the clock stopped and the health advice on
// screen for ever).
#include "engine/core/component.h"

namespace deckhand {

class PrivacyScene : public engine::Component {
 public:
  void Start() override;
};

}  // namespace deckhand
