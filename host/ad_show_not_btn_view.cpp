/*
 * Sends a single icon ad command through ClientIdeSystem on start and passes no callback, so no
 * answer is handled here.
 */
#include "host/ad_show_not_btn_view.h"

#include <string>

#include "engine/core/registry.h"
#include "host/client_ide.h"
#include "host/client_ide_system.h"

namespace deckhand {

void AdShowNotBtnView::Start() {
  ClientIdeSystem::Control(ClientIde::iconNative, std::to_string(0) + "_" + std::to_string(100));
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::AdShowNotBtnView, engine::Component);
