#include "ui/panels/bonus_panel.h"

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
  OnClick(signBtn, [] {
    UIManager::Instance().ShowPanel<SignPanel>();
    PlayButtonSound();
  });
  OnClick(turnBtn, [] {
    UIManager::Instance().ShowPanel<TurnPanel>();
    PlayButtonSound();
  });
  OnClick(girdBtn, [] {
    UIManager::Instance().ShowPanel<GirdPanel>();
    PlayButtonSound();
  });
  OnClick(drawBtn, [] {
    UIManager::Instance().ShowPanel<DrawPanel>();
    PlayButtonSound();
  });
  OnClick(skinBtn, [] {
    UIManager::Instance().ShowPanel<SkinShopPanel>();
    PlayButtonSound();
  });
  OnClick(gunBtn, [] {
    UIManager::Instance().ShowPanel<GunShopPanel>();
    PlayButtonSound();
  });
  OnClick(levelBtn, [] {
    UIManager::Instance().ShowPanel<LevelPanel>();
    PlayButtonSound();
  });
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
