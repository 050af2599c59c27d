#include "app/platform_defaults.h"

namespace deckhand {

// The page's canvas is the screen.
bool HasDisplay() { return true; }

// The host is the page's JavaScript (its own SDK, or the simulated host it ships).
std::string DefaultHostKind(bool headless) { return headless ? "manual" : "page"; }

}  // namespace deckhand
