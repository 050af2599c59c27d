#pragma once
// "MainScene": full speed, the main menu, and the menu's scene-entry request after 0.5 s.
#include "engine/core/component.h"

namespace deckhand {

class MenuScene : public engine::Component {
 public:
  void Start() override;
  void ShowAd();
};

}  // namespace deckhand
