// A view that includes its model: allowed.
#include "fishing/hook.h"
