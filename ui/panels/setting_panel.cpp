/*
 * Runs the settings dialog: paired on and off buttons for music and for sound effects, the exit
 * and log-out dialogs, and the parts that the host's channel record shows or hides. A press
 * changes the audio through BKMusic, then ShowSwitches rereads the stored values, so the visible
 * half of a pair follows what is stored and not the press itself. The channel record arrives
 * through a callback and may take the audio buttons away; channelHidesAudio_ remembers this for as
 * long as the panel lives.
 */
#include "ui/panels/setting_panel.h"

#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "core/language_manager.h"
#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "host/ad_show.h"
#include "host/client_ide_system.h"
#include "ui/panels/exit_panel.h"
#include "ui/panels/logout_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {
namespace {

// A handle that resolves to nothing is skipped, so a template may leave out a control.
template <typename T>
void SetShown(const engine::Handle<T>& h, bool shown) {
  if (T* c = h.Get()) c->gameObject().SetActive(shown);
}

}  // namespace

void SettingPanel::Init() {
  // The switch shows what the player last chose: music off stays off across openings. With
  // nothing stored yet the template's choice (on) stands.
  ShowSwitches();
  // The channel callback can outlive the panel, so it resolves this handle when the answer comes.
  engine::Handle<SettingPanel> self = Self<SettingPanel>();
  ClientIdeSystem::Control("onChannelInfo", ChannelCallback([self](const ChannelObj& channel) {
                             if (SettingPanel* p = self.Get()) p->ApplyChannel(channel);
                           }));
  OnClick(closeBtn, [] {
    UIManager::Instance().HidePanel<SettingPanel>();
    PlayButtonSound();
  });
  OnClick(exitBtn, [] {
    UIManager::Instance().GetPanel<ExitPanel>()->ShowPanel();
    PlayButtonSound();
  });
  OnClick(logoutBtn, [] {
    UIManager::Instance().ShowPanel<LogoutPanel>();
    PlayButtonSound();
  });
  OnClick(musicOpenBtn, [self] {
    if (SettingPanel* p = self.Get()) p->MusicOn();
    PlayButtonSound();
  });
  OnClick(musicCloseBtn, [self] {
    if (SettingPanel* p = self.Get()) p->MusicOff();
    PlayButtonSound();
  });
  // The sound effects' switch: the press sound comes after switching on, so it is heard.
  OnClick(soundOpenBtn, [self] {
    if (BKMusic* music = BKMusic::Instance()) music->SetEffectsOn(true);
    if (SettingPanel* p = self.Get()) p->ShowSwitches();
    PlayButtonSound();
  });
  OnClick(soundCloseBtn, [self] {
    // The reverse of switching on: the press sound is played first, while effects are still on.
    PlayButtonSound();
    if (BKMusic* music = BKMusic::Instance()) music->SetEffectsOn(false);
    if (SettingPanel* p = self.Get()) p->ShowSwitches();
  });
}

// Each switch shows what the player last chose; with nothing stored yet the template's choice
// (on) stands. Music off is all audio off, so the Sound switch then reads off as well.
void SettingPanel::ShowSwitches() {
  // Once the channel has hidden the audio buttons, a refresh must not bring one of each pair back.
  if (channelHidesAudio_) return;
  BrawnManager& profile = BrawnManager::Instance();
  auto& store = engine::Prefs::Instance();
  // HasKey tells a value that was never stored, which counts as on, from a stored 0, which counts
  // as off.
  bool musicOn = !store.HasKey(profile.MusicPPName) || profile.MusicValue() > 0;
  bool soundOn = !store.HasKey(profile.SoundPPName) || profile.SoundValue() > 0;
  // The visible button is the action still available: while music is on, the close button shows
  // and the open button is hidden.
  SetShown(musicCloseBtn, musicOn);
  SetShown(musicOpenBtn, !musicOn);
  SetShown(soundCloseBtn, soundOn);
  SetShown(soundOpenBtn, !soundOn);
}

// The pair is flipped at once, then ShowSwitches sets both pairs from the store. Without a BKMusic
// instance nothing is stored here, so that last call puts the buttons back as they were.
void SettingPanel::MusicOn() {
  SetShown(musicCloseBtn, true);
  SetShown(musicOpenBtn, false);
  if (BKMusic* music = BKMusic::Instance()) music->OpenSounds();
  ShowSwitches();
}

void SettingPanel::MusicOff() {
  SetShown(musicCloseBtn, false);
  SetShown(musicOpenBtn, true);
  if (BKMusic* music = BKMusic::Instance()) music->StopSounds();
  // Refreshes the sound pair too, since switching the music off also changes what that switch
  // should show.
  ShowSwitches();
}

void SettingPanel::ApplyChannel(const ChannelObj& channel) {
  SetShown(logoutBtn, channel.showLogout);
  SetShown(email, channel.showMail);
  if (engine::Text* t = email.Get()) {
    // The label's language is picked when the record arrives; a later change of language does not
    // touch this text until another record comes.
    t->text = (LanguageManager::mLanguage == Language::Chinese ? "客服邮箱:" : "Email:") + channel.mail;
  }
  if (channel.IsOppoFamily()) {
    // Set before the buttons are hidden and not cleared again in this class, so a later record
    // from another channel family does not restore them.
    channelHidesAudio_ = true;
    SetShown(musicOpenBtn, false);
    SetShown(musicCloseBtn, false);
    SetShown(soundOpenBtn, false);
    SetShown(soundCloseBtn, false);
    if (engine::GameObject* hint = audioHint.Get()) hint->SetActive(true);
  }
}

void SettingPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdWin();
}

void SettingPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

}  // namespace deckhand

using deckhand::SettingPanel;
// The strings are the names under which a template fills these handles; audioHint may be left
// unset, as ApplyChannel checks it before use.
DECKHAND_REGISTER_COMPONENT(deckhand::SettingPanel, deckhand::BasePanel,
                            engine::Setting("closeBtn", &SettingPanel::closeBtn),
                            engine::Setting("musicOpenBtn", &SettingPanel::musicOpenBtn),
                            engine::Setting("musicCloseBtn", &SettingPanel::musicCloseBtn),
                            engine::Setting("soundOpenBtn", &SettingPanel::soundOpenBtn),
                            engine::Setting("soundCloseBtn", &SettingPanel::soundCloseBtn),
                            engine::Setting("exitBtn", &SettingPanel::exitBtn),
                            engine::Setting("logoutBtn", &SettingPanel::logoutBtn),
                            engine::Setting("email", &SettingPanel::email),
                            engine::Setting("audioHint", &SettingPanel::audioHint));
