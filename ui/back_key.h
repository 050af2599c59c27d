#pragma once
// The back key, on every screen: Escape, a controller's start or its east button close the
// panel on top, as its close or back button would. Screens below panels (the menu, the HUD, the
// fish table's own panel and the guide's card) are looked past, and a panel that waits for its
// own button (the start message, the loading screen, the end of a level) is left to it.
#include <string>
#include <vector>

namespace deckhand {

class BasePanel;

namespace back_key {

// The back key went down this frame.
bool Pressed();
// Only the east button (backing out, not the menu).
bool PressedBackOnly();
// The shown panel drawn last that the back key would close; none when only screens are up.
BasePanel* TopPanel();
// Panels the back key leaves alone while they are on top.
const std::vector<std::string>& WaitingPanels();
// Closes the top panel unless it waits for its own button. True when a panel was on top.
bool CloseTopPanel();

}  // namespace back_key
}  // namespace deckhand
