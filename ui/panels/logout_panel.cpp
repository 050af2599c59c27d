/*
 * Wires a yes/no dialog and tells the host each time it opens or closes; a confirmed logout goes
 * straight to the host.
 */
#include "ui/panels/logout_panel.h"

#include "core/button_sound.h"
#include "engine/core/registry.h"
#include "host/ad_show.h"
#include "ui/ui_manager.h"

namespace deckhand {

void LogoutPanel::Init() {
  // Neither handler captures the panel: hiding goes through UIManager and LogoutGame is static, so
  // no pointer to it is kept.
  OnClick(noBtn, [] {
    UIManager::Instance().HidePanel<LogoutPanel>();
    PlayButtonSound();
  });
  OnClick(yesBtn, [] {
    LogoutGame();
    PlayButtonSound();
  });
}

void LogoutPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void LogoutPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void LogoutPanel::LogoutGame() { AdShow::AdLogout(); }

}  // namespace deckhand

using deckhand::LogoutPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::LogoutPanel, deckhand::BasePanel,
                            engine::Setting("noBtn", &LogoutPanel::noBtn),
                            engine::Setting("yesBtn", &LogoutPanel::yesBtn));
