/*
 * Registers the side-bar toggle, whose behaviour comes entirely from its headers.
 */
#include "host/ad_show_side_bar.h"

#include "engine/core/registry.h"

DECKHAND_REGISTER_COMPONENT(deckhand::AdShowSideBar, engine::Component);
