/*
 * Looks up the scene's mask through the engine's world.
 */
#include "host/ad_mask_view.h"

#include "engine/core/world.h"

namespace deckhand {

AdMaskView* AdMaskView::Find() { return engine::World::Instance().FindObjectOfType<AdMaskView>(); }

}  // namespace deckhand
