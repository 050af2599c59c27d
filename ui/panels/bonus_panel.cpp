/*
 * Wires the board's close button and its seven entries, each of which asks the UI manager to show
 * a panel over the board. One local helper does this for all the entries and takes the panel by
 * name. Showing and hiding run the base class first and then call AdShow, with AdCom on the way in
 * and AdHome on the way out.
 */
#include "ui/panels/bonus_panel.h"

#include <string>

#include "core/button_sound.h"
#include "engine/core/registry.h"
#include "host/ad_show.h"
#include "ui/panels/draw_panel.h"
#include "ui/panels/gird_panel.h"
#include "ui/panels/gun_shop_panel.h"
#include "ui/panels/level_panel.h"
#include "ui/panels/sign_panel.h"
#include "ui/panels/skin_shop_panel.h"
#include "ui/panels/turn_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {

void BonusPanel::Init() {
  OnClick(closeBtn, [] {
    UIManager::Instance().HidePanel<BonusPanel>();
    PlayButtonSound();
  });
  // Each entry's screen takes the board's place until it closes.
  auto open = [this](const engine::Handle<engine::Button>& button, std::string panel) {
    // Holds a handle instead of the board itself: if the board is gone, the click opens nothing
    // and only the sound plays. The name is copied because the helper's argument ends with the
    // call.
    OnClick(button, [self = Self<BonusPanel>(), panel] {
      if (BonusPanel* board = self.Get()) UIManager::Instance().ShowPanelOverNamed(panel, *board);
      PlayButtonSound();
    });
  };
  // Naming the panels by type lets the compiler catch a panel that does not exist, which a plain
  // string would not.
  open(signBtn, UIManager::PanelName<SignPanel>());
  open(turnBtn, UIManager::PanelName<TurnPanel>());
  open(girdBtn, UIManager::PanelName<GirdPanel>());
  open(drawBtn, UIManager::PanelName<DrawPanel>());
  open(skinBtn, UIManager::PanelName<SkinShopPanel>());
  open(gunBtn, UIManager::PanelName<GunShopPanel>());
  open(levelBtn, UIManager::PanelName<LevelPanel>());
}

void BonusPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void BonusPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

}  // namespace deckhand

using deckhand::BonusPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::BonusPanel, deckhand::BasePanel,
                            engine::Setting("closeBtn", &BonusPanel::closeBtn),
                            engine::Setting("signBtn", &BonusPanel::signBtn),
                            engine::Setting("turnBtn", &BonusPanel::turnBtn),
                            engine::Setting("girdBtn", &BonusPanel::girdBtn),
                            engine::Setting("drawBtn", &BonusPanel::drawBtn),
                            engine::Setting("skinBtn", &BonusPanel::skinBtn),
                            engine::Setting("gunBtn", &BonusPanel::gunBtn),
                            engine::Setting("levelBtn", &BonusPanel::levelBtn));
