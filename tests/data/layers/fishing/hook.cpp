// A model that reaches up into a panel: the layering check must refuse it.
#include "fishing/hook.h"
#include "ui/panels/game_panel.h"
