#include "ui/panels/game_panel.h"

#include <string>

#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "fishing/player_inventory.h"
#include "ui/panels/fish_shop_panel.h"
#include "ui/panels/pack_panel.h"
#include "ui/panels/pause_panel.h"
#include "ui/panels/setting_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {
namespace {

void Show(const engine::Handle<engine::Text>& text, std::size_t value) {
  if (engine::Text* t = text.Get()) t->text = std::to_string(value);
}

}  // namespace

void GamePanel::Init() {
  LeftBtnDown = false;
  RightBtnDown = false;
  EnterBtnUp = false;
  gameScene = engine::World::Instance().FindObjectOfTypeNamed("GameScene");
  Wire();
  RefNum();
  RefPack();
}

void GamePanel::Wire() {
  engine::Handle<GamePanel> self = Self<GamePanel>();
  auto on = [](const engine::Handle<GameButton>& button, engine::Event<> GameButton::*event,
               std::function<void()> action) {
    if (GameButton* b = button.Get()) (b->*event).Subscribe(std::move(action));
  };
  on(pauseBtn, &GameButton::onPointerDown, [] {
    UIManager::Instance().ShowPanel<PausePanel>();
    PlayButtonSound();
  });
  on(settingBtn, &GameButton::onPointerDown, [] {
    UIManager::Instance().ShowPanel<SettingPanel>();
    PlayButtonSound();
  });
  on(shopBtn, &GameButton::onPointerDown, [] {
    UIManager::Instance().ShowPanel<FishShopPanel>();
    PlayButtonSound();
  });
  on(packBtn, &GameButton::onPointerDown, [] {
    UIManager::Instance().ShowPanel<PackPanel>();
    PlayButtonSound();
  });
  on(enterBtn, &GameButton::onPointerDown, [self] {
    if (GamePanel* p = self.Get()) p->EnterBtnUp = true;
    PlayButtonSound();
  });
  on(enterBtn, &GameButton::onPointerUp, [self] {
    if (GamePanel* p = self.Get()) p->EnterBtnUp = false;
  });
  on(leftBtn, &GameButton::onPointerDown, [self] {
    if (GamePanel* p = self.Get()) p->LeftBtnDown = true;
  });
  on(leftBtn, &GameButton::onPointerUp, [self] {
    if (GamePanel* p = self.Get()) p->LeftBtnDown = false;
  });
  on(rightBtn, &GameButton::onPointerDown, [self] {
    if (GamePanel* p = self.Get()) p->RightBtnDown = true;
  });
  on(rightBtn, &GameButton::onPointerUp, [self] {
    if (GamePanel* p = self.Get()) p->RightBtnDown = false;
  });
}

void GamePanel::RefNum() {
  std::size_t unscaled = 0, scaled = 0;
  if (PlayerInventory* inventory = PlayerInventory::Instance()) {
    unscaled = inventory->GetUnscaledFishList().size();
    scaled = inventory->GetScaledFishList().size();
  }
  Show(fishCount, unscaled);
  Show(scaledCount, scaled);
  ChangeCoins();
}

void GamePanel::ChangeCoins() {
  if (engine::Text* t = moneyCount.Get()) t->text = std::to_string(BrawnManager::Instance().Coins());
}

void GamePanel::RefPack() {
  if (GameButton* b = packBtn.Get()) b->gameObject().SetActive(!BrawnManager::Instance().IsGetPack());
}

void GamePanel::ShowPanel() { gameObject().SetActive(true); }

void GamePanel::HidePanel(std::function<void()> cellBack) {
  gameObject().SetActive(false);
  BasePanel::HidePanel(std::move(cellBack));
}

}  // namespace deckhand

using deckhand::GamePanel;
DECKHAND_REGISTER_COMPONENT(deckhand::GamePanel, deckhand::BasePanel, engine::Setting("pauseBtn", &GamePanel::pauseBtn),
                            engine::Setting("settingBtn", &GamePanel::settingBtn),
                            engine::Setting("shopBtn", &GamePanel::shopBtn),
                            engine::Setting("enterBtn", &GamePanel::enterBtn),
                            engine::Setting("leftBtn", &GamePanel::leftBtn),
                            engine::Setting("rightBtn", &GamePanel::rightBtn),
                            engine::Setting("packBtn", &GamePanel::packBtn),
                            engine::Setting("fishCount", &GamePanel::fishCount),
                            engine::Setting("scaledCount", &GamePanel::scaledCount),
                            engine::Setting("moneyCount", &GamePanel::moneyCount),
                            engine::Setting("LeftBtnDown", &GamePanel::LeftBtnDown),
                            engine::Setting("RightBtnDown", &GamePanel::RightBtnDown),
                            engine::Setting("EnterBtnUp", &GamePanel::EnterBtnUp));
