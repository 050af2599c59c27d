/*
 * Runs the start message shown before play and the title menu, and formats the date text the
 * profile stores. The start message looks up the boat's launcher by tag when it is set up; its OK
 * button sets that launcher to Idle, marks the player as in game and swaps the message for the
 * game panel. The menu seeds a fresh profile before it wires its buttons, then keeps its coin text
 * current through a flag that the coin signal sets and Update acts on. Host answers reach the menu
 * through callbacks that hold a handle and do nothing once the panel is gone.
 */
#include <ctime>

#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_tweens.h"
#include "fishing/hook_launcher.h"
#include "fishing/player_stats.h"
#include "host/ad_show.h"
#include "host/client_ide_system.h"
#include "ui/back_key.h"
#include "ui/package_gate.h"
#include "ui/panels/bonus_panel.h"
#include "ui/panels/fish_shop_panel.h"
#include "ui/panels/game_panel.h"
#include "ui/panels/get_coins_panel.h"
#include "ui/panels/main_panel.h"
#include "ui/panels/msg_panel.h"
#include "ui/panels/setting_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {

void MsgPanel::Init() {
  OnClick(okBtn, [this] { OnOk(); });
  engine::World& world = engine::World::Instance();
  // Without an object under this tag, the handle keeps what the registered setting gave it; the
  // start point below works the same way.
  if (engine::GameObject* boat = world.FindWithTag("PlayerBoat")) {
    hookLauncher = boat->GetComponentInChildren<HookLauncher>();
  }
  if (engine::GameObject* start = world.FindWithTag("StartPoint")) startingPoint = &start->transform();
}

void MsgPanel::ShowPanel() {
  PanelFadeIn();
  AdShow::AdInGame();
}

void MsgPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdInGame();
}

// The launcher and the player's stats are both optional: where either is absent the panels are
// still swapped. Both are set before the game panel is shown, so it opens on a game already under
// way.
void MsgPanel::OnOk() {
  PlayButtonSound();
  if (HookLauncher* launcher = hookLauncher.Get()) launcher->setLauncherState(HookLauncher::HookLauncherState::Idle);
  if (PlayerStats* stats = PlayerStats::Instance()) stats->inGame = true;
  UIManager::Instance().HidePanel<MsgPanel>();
  UIManager::Instance().ShowPanel<GamePanel>();
  engine::Log::Info("开始游戏");
}

std::string CurrentDateTimeText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Hours 0 and 12 both leave 0 after the modulo and read as 12, while hour 16 reads as 4. AM or
  // PM is chosen below from the 24-hour value, so midnight gives 12 AM and noon 12 PM.
  int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char buf[64];
  // tm_mon counts from 0 and tm_year from 1900, hence the two additions.
  std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                hour12, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
  return buf;
}

void MainPanel::FirstRunStep() {
  auto& store = engine::Prefs::Instance();
  // The key comes from a registered setting. Giving it another name makes profiles already in use
  // run this step again, with full stamina, level 1 and the guide started anew.
  if (store.GetInt(firstValueName) != 0) return;
  BrawnManager& profile = BrawnManager::Instance();
  profile.SetBrawns(profile.BrawnsMax);
  profile.SetGetBrawnsTime(CurrentDateTimeText());
  profile.SetLevels(1);
  profile.StartGuide();
  // The flag is written after the profile's values, so a first run cut short before this line
  // repeats the whole step next time instead of leaving a half-filled profile.
  store.SetInt(firstValueName, 1);
  store.Flush();
}

// The balance follows the profile from the moment the menu is made, also when it is made hidden.
void MainPanel::Awake() {
  BasePanel::Awake();
  // The handler just raises the flag, so several coin changes between two updates cost one rewrite
  // of the text. The direct call after it fills in the starting balance, which no signal has
  // announced.
  BrawnManager::coinsChanged.Connect(*this, [this](std::int32_t) { coinsDirty_ = true; });
  ChangeCoins();
}

void MainPanel::Update() {
  if (coinsDirty_) ChangeCoins();
  if (back_key::Pressed()) back_key::CloseTopPanel();
}

void MainPanel::Init() {
  FirstRunStep();
  // The host may answer after the menu is destroyed, so the callback holds a handle and resolves
  // it on arrival instead of capturing this. Until the answer comes, both buttons keep the state
  // the scene gave them.
  engine::Handle<MainPanel> self = this;
  ClientIdeSystem::Control("onChannelInfo", ChannelCallback([self](const ChannelObj& channel) {
                             MainPanel* p = self.Get();
                             if (!p) return;
                             if (p->moveBtn) p->moveBtn->gameObject().SetActive(channel.moreGames);
                             if (p->privacyBtn) p->privacyBtn->gameObject().SetActive(channel.ysclBtn);
                           }));
  OnClick(playOneBtn, [] {
    PlayButtonSound();
    engine::SceneManager::LoadScene("LoadScene");
  });
  OnClick(privacyBtn, [] {
    AdShow::AdYscl();
    PlayButtonSound();
  });
  OnClick(moveBtn, [] {
    AdShow::AdMore();
    PlayButtonSound();
  });
  OnClick(settingBtn, [] {
    UIManager::Instance().ShowPanel<SettingPanel>();
    PlayButtonSound();
  });
  OnClick(coinsBtn, [] {
    UIManager::Instance().ShowPanel<GetCoinsPanel>();
    PlayButtonSound();
  });
  OnClick(shopBtn, [] {
    UIManager::Instance().ShowPanel<FishShopPanel>();
    PlayButtonSound();
  });
  OnClick(bonusBtn, [] {
    // Unlike the other panels, this one is opened from a callback handed to the content gate, not
    // directly by the press.
    OpenWhenContentIsHere(UIManager::PanelName<BonusPanel>(), [] { UIManager::Instance().ShowPanel<BonusPanel>(); });
    PlayButtonSound();
  });
  ChangeCoins();
}

void MainPanel::ShowPanel() {
  gameObject().SetActive(true);
  if (bgImg) {
    // Saved once, before a host picture can replace the sprite. Saving it at each show would take
    // an earlier host picture for the menu's own, and the comparison in the callback would then
    // fail.
    if (!ownPicture_) ownPicture_ = bgImg->sprite;
    bgImg->color = engine::Color(0, 0, 0, 0);
  }
  engine::Handle<MainPanel> self = this;
  ClientIdeSystem::Control("CustomizeImg", 3, ImageCallback([self](const engine::Sprite& pic) {
                             MainPanel* p = self.Get();
                             if (!p || !p->bgImg) return;
                             // The menu's own picture is the world's backdrop, drawn already with the
                             // deckhand on its deck: the panel's copy over it would hide him.
                             if (pic && p->ownPicture_ && pic.picture == p->ownPicture_.picture) return;
                             if (pic) {
                               // White shows the picture in its own colours, where the black set
                               // above would darken it. Alpha 0 is the start of the fade that
                               // follows.
                               p->bgImg->color = engine::Color(1, 1, 1, 0);
                               p->bgImg->sprite = pic;
                             } else {
                               engine::Log::Info("未获得主菜单页面图片");
                             }
                             p->FadeInBackground();
                           }));
  AdShow::AdHome();
}

void MainPanel::FadeInBackground() {
  // The fade ends fully opaque, and OutCirc makes most of the change early.
  if (bgImg) engine::UiTweens::Fade(*bgImg, 1.0f, 1.0f).SetEase(engine::Ease::OutCirc);
}

void MainPanel::HidePanel(std::function<void()> cellBack) {
  gameObject().SetActive(false);
  BasePanel::HidePanel(std::move(cellBack));
}

void MainPanel::ChangeCoins() {
  // Cleared here and not in Update, so a direct call also spares the next update a second refresh.
  coinsDirty_ = false;
  if (coins) coins->text = std::to_string(BrawnManager::Instance().Coins());
}

}  // namespace deckhand

using deckhand::MainPanel;
using deckhand::MsgPanel;
// The launcher and the starting point can be set from the scene, but Init replaces them when it
// finds the tagged objects.
DECKHAND_REGISTER_COMPONENT(deckhand::MsgPanel, deckhand::BasePanel, engine::Setting("okBtn", &MsgPanel::okBtn),
                            engine::Setting("startingPoint", &MsgPanel::startingPoint),
                            engine::Setting("hookLauncher", &MsgPanel::hookLauncher));
// firstValueName is registered along with the controls, so a scene can replace the default key
// that FirstRunStep checks.
DECKHAND_REGISTER_COMPONENT(deckhand::MainPanel, deckhand::BasePanel, engine::Setting("coins", &MainPanel::coins),
                            engine::Setting("playOneBtn", &MainPanel::playOneBtn),
                            engine::Setting("privacyBtn", &MainPanel::privacyBtn),
                            engine::Setting("moveBtn", &MainPanel::moveBtn),
                            engine::Setting("settingBtn", &MainPanel::settingBtn),
                            engine::Setting("coinsBtn", &MainPanel::coinsBtn),
                            engine::Setting("shopBtn", &MainPanel::shopBtn),
                            engine::Setting("bonusBtn", &MainPanel::bonusBtn),
                            engine::Setting("bgImg", &MainPanel::bgImg),
                            engine::Setting("firstValueName", &MainPanel::firstValueName));
