// The engine naming a game header: refused.
#include "core/brawn_manager.h"
