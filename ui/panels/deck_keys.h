#pragma once
// The boat's keys and game controller, as every desktop game has them: the arrows or A/D walk
// and steer, space or Enter holds the station's action; on a controller the d-pad or the left
// stick and the south button do the same. Each writes its own source of the boat's control
// intents (core/boat_control.h), so keys, pad and touch meet in the same held intents and the
// walking and steering rules hold for all of them. The menu key (Escape, the controller's start,
// or its east button to back out) closes the panel on top of the HUD or opens the pause menu, and
// the game pauses when the window loses the focus. A panel that waits for its own button (the
// start message, the loading screen, the end of a level) is left to it: the menu key does
// nothing while it is on top.
// Run by the HUD every frame it is shown.
#include <string>
#include <vector>

namespace deckhand {

class DeckKeys {
 public:
  // Reads this frame's keys and pad into the intents and answers the menu key and the focus.
  void Update();
  // Lets go of everything the keys and the pad hold (the HUD went away).
  static void Release();

  // Panels the menu key leaves alone while they are on top.
  static const std::vector<std::string>& WaitingPanels();

 private:
  void MenuKey();
  bool hadFocus_ = true;
};

}  // namespace deckhand
