/*
 * Keeps the mask's view hidden: both entry points switch it off, and no code here shows it.
 */
#include "host/q_ad_mask.h"

#include "engine/core/registry.h"
#include "host/native_ad_wiring.h"

namespace deckhand {

void QADMask::Start() { SetShown(View, false); }

void QADMask::Show(const std::string&) { SetShown(View, false); }

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::QADMask, engine::Component, engine::Setting("View", &deckhand::QADMask::View));
