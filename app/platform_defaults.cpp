/*
 * Takes a display as present when either environment variable is non-empty, and picks the default
 * host.
 */
#include "app/platform_defaults.h"

#include <cstdlib>

namespace deckhand {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

std::string DefaultHostKind(bool headless) { return headless ? "manual" : "sim"; }

}  // namespace deckhand
