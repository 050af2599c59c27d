#pragma once
// "GameScene", the boat hub: the HUD when play has started in this run, else the start message;
// the hub's scene-entry request after 1 s.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace deckhand {

class HookLauncher;

class GameScene : public engine::Component {
 public:
  engine::Handle<HookLauncher> hookLauncher;

  void Start() override;
  void ShowAd();
};

}  // namespace deckhand
