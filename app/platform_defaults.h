#pragma once
// What the program assumes when the command line does not say: whether there is a screen to open
// a window on, and which host answers. The desktop's answers are in platform_defaults.cpp, the
// web's (always a window, the host on the page) in platform_defaults_web.cpp.
#include <string>

namespace deckhand {

bool HasDisplay();
// The host link's kind without --host: the simulated host in a window, nobody headless.
std::string DefaultHostKind(bool headless);

}  // namespace deckhand
