/*
 * Asks before the game is left. ShowPanel gives the host two callbacks, one that fades the dialog
 * in and one that leaves at once; the second and the yes button both end in ExitGame, which hides
 * the dialog before it calls AdQuit.
 */
#include "ui/panels/exit_panel.h"

#include "core/button_sound.h"
#include "engine/core/registry.h"
#include "host/ad_show.h"
#include "ui/ui_manager.h"

namespace deckhand {

void ExitPanel::Init() {
  OnClick(noBtn, [] {
    UIManager::Instance().HidePanel<ExitPanel>();
    PlayButtonSound();
  });
  OnClick(yesBtn, [] {
    ExitGame();
    PlayButtonSound();
  });
}

// Does not call BasePanel::ShowPanel: the fade-in waits for the host's answer, so nothing is faded
// in when the host chooses to leave.
void ExitPanel::ShowPanel() {
  engine::Handle<ExitPanel> self = Self<ExitPanel>();
  AdShow::AdQuitFrom(
      [self] {
        ExitPanel* p = self.Get();
        if (!p) return;  // closed before the host answered
        AdShow::AdCom();
        p->PanelFadeIn();
      },
      [] { ExitGame(); });
}

void ExitPanel::HidePanel(std::function<void()> cellBack) { BasePanel::HidePanel(std::move(cellBack)); }

void ExitPanel::ExitGame() {
  UIManager::Instance().HidePanel<ExitPanel>();
  AdShow::AdQuit();
}

}  // namespace deckhand

using deckhand::ExitPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::ExitPanel, deckhand::BasePanel, engine::Setting("noBtn", &ExitPanel::noBtn),
                            engine::Setting("yesBtn", &ExitPanel::yesBtn));
