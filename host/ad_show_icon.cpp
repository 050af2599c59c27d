/*
 * Registers the ad icon toggle with the engine's component registry.
 */
#include "host/ad_show_icon.h"

#include "engine/core/registry.h"

DECKHAND_REGISTER_COMPONENT(deckhand::AdShowIcon, engine::Component);
