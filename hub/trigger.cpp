/*
 * Registers Trigger with the engine's component registry, under the Component base.
 */
#include "hub/trigger.h"

#include "engine/core/registry.h"

DECKHAND_REGISTER_COMPONENT(deckhand::Trigger, engine::Component);
