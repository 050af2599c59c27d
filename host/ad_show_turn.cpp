/*
 * Registers the channel-dependent toggle, whose logic sits in its headers.
 */
#include "host/ad_show_turn.h"

#include "engine/core/registry.h"

DECKHAND_REGISTER_COMPONENT(deckhand::AdShowTurn, engine::Component);
