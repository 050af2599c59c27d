#include "app/program.h"

namespace deckhand {
int RunProgram(int, char**) { return 0; }
}  // namespace deckhand
