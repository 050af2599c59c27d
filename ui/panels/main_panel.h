#pragma once
// The title menu: the first-run step, the coin balance, the host-driven buttons and the host's
// background picture (a host's own one covers the world's backdrop; the menu's own picture is that
// backdrop already, so the panel stays clear). The balance follows the profile's coin signal at the
// panel's next update (ChangeCoins refreshes it at once).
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
  engine::Handle<engine::Button> bonusBtn;  // the bonus board
  engine::Handle<engine::Image> bgImg;
  std::string firstValueName = "FirstTestValue";

  void Awake() override;
  void Init() override;
  void Update() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void ChangeCoins();

 private:
  void FirstRunStep();
  void FadeInBackground();
  bool coinsDirty_ = false;
  engine::Sprite ownPicture_;  // bgImg's picture as authored: the menu's own, which the world shows
};

// The local date and time as the profile keeps it ("12/23/2026 4:09:42 AM").
std::string CurrentDateTimeText();

}  // namespace deckhand
