#pragma once
// The click of the fishing overlay's exit button: during a dive it reels the hook in at once;
// at the station it closes the overlay until the player next walks into the fishing zone.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace deckhand {

class HookLauncher;
class InGameButton;

class OverlayExitButton : public engine::Component {
 public:
  engine::Handle<engine::Button> button;  // the button on this object when not set
  engine::Handle<HookLauncher> hookLauncher;
  engine::Handle<InGameButton> overlay;

  void Awake() override;
  void Exit();
};

}  // namespace deckhand
