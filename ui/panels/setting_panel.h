#pragma once
// The settings: music (all audio) on and off, the sound effects on and off, the host's exit and logout dialogs, and the support address
// from the channel record. The music switch starts from the stored music volume.
#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "host/channel_obj.h"
#include "ui/base_panel.h"

namespace deckhand {

class SettingPanel : public BasePanel {
 public:
  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Button> musicOpenBtn;
  engine::Handle<engine::Button> musicCloseBtn;
  engine::Handle<engine::Button> soundOpenBtn;
  engine::Handle<engine::Button> soundCloseBtn;
  engine::Handle<engine::Button> exitBtn;
  engine::Handle<engine::Button> logoutBtn;
  engine::Handle<engine::Text> email;
  // Stands where the audio buttons were on channels that hide them; optional in the template.
  engine::Handle<engine::GameObject> audioHint;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  void MusicOn();
  void MusicOff();
  void ShowSwitches();
  void ApplyChannel(const ChannelObj& channel);

 private:
  bool channelHidesAudio_ = false;  // the channel shows the phone's own audio hint instead
};

}  // namespace deckhand
