#pragma once
// The boat's HUD: the catch and coin counters and the hub's touch controls. The movement and the
// fishing station read the three held flags every frame through the panel manager.
#include <functional>

#include "engine/ui/text.h"
#include "ui/base_panel.h"
#include "ui/game_button.h"

namespace deckhand {

class GamePanel : public BasePanel {
 public:
  engine::Handle<GameButton> pauseBtn;
  engine::Handle<GameButton> settingBtn;
  engine::Handle<GameButton> shopBtn;
  engine::Handle<GameButton> enterBtn;
  engine::Handle<GameButton> leftBtn;
  engine::Handle<GameButton> rightBtn;
  // Offers the starter pack while it is unclaimed; optional in the template.
  engine::Handle<GameButton> packBtn;
  engine::Handle<engine::Text> fishCount;
  engine::Handle<engine::Text> scaledCount;
  engine::Handle<engine::Text> moneyCount;

  bool LeftBtnDown = false;
  bool RightBtnDown = false;
  bool EnterBtnUp = false;  // true while the action button is held
  engine::Handle<engine::Component> gameScene;  // the hub's scene controller, "GameScene"

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // Both counters of the catch and the balance.
  void RefNum();
  void ChangeCoins();
  // Shows the pack offer exactly while the pack is unclaimed.
  void RefPack();

 private:
  void Wire();
};

}  // namespace deckhand
