/*
 * Opens the lost screen with its sound and a host call, and wires its two buttons to the shared
 * level functions RestartLevel and GoHomeFromLevel. Hiding it reports the return to play.
 */
#include "ui/panels/lost_panel.h"

#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "host/ad_show.h"
#include "ui/level_attempt.h"
#include "ui/panels/win_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {

void LostPanel::Init() {
  OnClick(restartBtn, [this] {
    Restart();
    PlayButtonSound();
  });
  OnClick(homeBtn, [this] {
    GoHome();
    PlayButtonSound();
  });
}

void LostPanel::ShowPanel() {
  BasePanel::ShowPanel();
  // The music object may be absent; the panel then opens without the sound.
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Lost");
  AdShow::AdLost();
}

void LostPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdInGame();
}

// Does not hide the panel or touch the level itself; whatever a restart needs is left to
// RestartLevel.
void LostPanel::Restart() { RestartLevel(); }

void LostPanel::GoHome() { GoHomeFromLevel(); }

}  // namespace deckhand

using deckhand::LostPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::LostPanel, deckhand::BasePanel,
                            engine::Setting("restartBtn", &LostPanel::restartBtn),
                            engine::Setting("homeBtn", &LostPanel::homeBtn));
