#pragma once
// Asks the host for an icon ad when it starts ("showIconNavtive" with "0_100").
#include "engine/core/component.h"

namespace deckhand {

class AdShowNotBtnView : public engine::Component {
 public:
  void Start() override;
};

}  // namespace deckhand
