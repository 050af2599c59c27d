#include "fishing/hook_launcher.h"

#include "engine/core/registry.h"

DECKHAND_REGISTER_COMPONENT(deckhand::HookLauncher, engine::Component,
                            engine::Setting("currentState", &deckhand::HookLauncher::currentState));
