#pragma once
// The title menu: the first-run step, the coin balance, the host-driven buttons and the host's
// background picture.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/base_panel.h"

namespace deckhand {

class MainPanel : public BasePanel {
 public:
  engine::Handle<engine::Text> coins;
  engine::Handle<engine::Button> playOneBtn;
  engine::Handle<engine::Button> privacyBtn;
  engine::Handle<engine::Button> moveBtn;
  engine::Handle<engine::Button> settingBtn;
  engine::Handle<engine::Button> coinsBtn;
  engine::Handle<engine::Button> shopBtn;
  engine::Handle<engine::Image> bgImg;
  std::string firstValueName = "FirstTestValue";

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void ChangeCoins();

 private:
  void FirstRunStep();
  void FadeInBackground();
};

// The local date and time as the profile keeps it ("12/23/2026 4:09:42 AM").
std::string CurrentDateTimeText();

}  // namespace deckhand
