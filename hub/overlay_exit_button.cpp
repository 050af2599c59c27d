/*
 * Connects the exit button's click to an action chosen from the launcher's state, and plays the
 * button sound whatever that state is.
 */
#include "hub/overlay_exit_button.h"

#include "core/button_sound.h"
#include "engine/core/registry.h"
#include "fishing/hook_launcher.h"
#include "hub/in_game_button.h"

namespace deckhand {

void OverlayExitButton::Awake() {
  if (!button) button = GetComponent<engine::Button>();
  if (engine::Button* b = button.Get()) b->onClick.Connect(this, &OverlayExitButton::Exit);
}

void OverlayExitButton::Exit() {
  using State = HookLauncher::HookLauncherState;
  HookLauncher* launcher = hookLauncher.Get();
  // A missing launcher counts as Idle, so the click still closes the overlay. In a state other
  // than Firing or Idle, such as Retracting, the click makes only the sound.
  State state = launcher ? launcher->launcherState() : State::Idle;
  if (state == State::Firing) {
    launcher->setLauncherState(State::Retracting);
  } else if (state == State::Idle) {
    if (InGameButton* o = overlay.Get()) o->CloseOnDeck();
  }
  PlayButtonSound();
}

}  // namespace deckhand

using deckhand::OverlayExitButton;
DECKHAND_REGISTER_COMPONENT(deckhand::OverlayExitButton, engine::Component,
                            engine::Setting("button", &OverlayExitButton::button),
                            engine::Setting("hookLauncher", &OverlayExitButton::hookLauncher),
                            engine::Setting("overlay", &OverlayExitButton::overlay));
