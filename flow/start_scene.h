#pragma once
// The start scene: full speed, the background music for the whole run, the splash panel.
#include "engine/core/component.h"

namespace deckhand {

class StartScene : public engine::Component {
 public:
  void Start() override;
};

}  // namespace deckhand
