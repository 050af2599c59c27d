/*
 * Registers the mask as a component without settings of its own.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/core/registry.h"

namespace engine {

DECKHAND_REGISTER_COMPONENT(RectMask2D, Component);

}  // namespace engine
