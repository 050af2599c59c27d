/*
 * Wires a small dialog whose two buttons both close it, OK also asking the host for its side bar
 * first.
 */
#include "ui/panels/sidebar_panel.h"

#include "core/button_sound.h"
#include "engine/core/registry.h"
#include "host/ad_show.h"
#include "ui/ui_manager.h"

namespace deckhand {

void SidebarPanel::Init() {
  OnClick(okBtm, [] {
    AdShow::AdSideBar();
    PlayButtonSound();
    UIManager::Instance().HidePanel<SidebarPanel>();
  });
  OnClick(closeBtn, [] {
    PlayButtonSound();
    UIManager::Instance().HidePanel<SidebarPanel>();
  });
}

void SidebarPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdInGame();
}

// Closing makes no host call of its own, so the AdInGame call made on opening is the last one this
// panel sends.
void SidebarPanel::HidePanel(std::function<void()> cellBack) { BasePanel::HidePanel(std::move(cellBack)); }

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::SidebarPanel, deckhand::BasePanel,
                            engine::Setting("okBtm", &deckhand::SidebarPanel::okBtm),
                            engine::Setting("closeBtn", &deckhand::SidebarPanel::closeBtn));
