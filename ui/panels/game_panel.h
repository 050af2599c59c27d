#pragma once
// The boat's HUD: the catch and coin counters and the hub's touch controls. The buttons' held
// state is kept in the three flags (readable by the runner) and written through to the boat's
// control intents (core/boat_control.h) as the HUD's source, which the walking and the hook read.
// A HUD that is hidden or destroyed lets go of what it held. The counters follow the change
// signals from the moment the panel is made (also when it is made hidden): the catch's at once,
// the profile's balance and pack state at the panel's next update (so several changes in one
// frame refresh it once; ChangeCoins refreshes at once). While shown it also runs the boat's keys
// and game controller (ui/panels/deck_keys.h). The action button's icon shows the action of the
// station the deckhand stands at (hook, knife or fish; the hook away from every station).
#include <functional>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/base_panel.h"
#include "ui/game_button.h"
#include "ui/panels/deck_keys.h"

namespace deckhand {

class InterationsHandler;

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
  // Optional: the "+1" that rises over the fish counter when the catch grows.
  engine::Handle<engine::Text> fishPlus;
  // Optional: the action button's icon and the pictures of the three stations' actions.
  engine::Handle<engine::Image> enterIcon;
  engine::Sprite hookIcon;
  engine::Sprite knifeIcon;
  engine::Sprite fishIcon;
  std::string ShownAction = "hook";  // read-only: "hook", "knife" or "fish", what the icon shows

  bool LeftBtnDown = false;
  bool RightBtnDown = false;
  bool EnterBtnUp = false;  // true while the action button is held (set on press, cleared on release)
  engine::Handle<engine::Component> gameScene;  // the hub's scene controller, "GameScene"

  void Awake() override;
  void Init() override;
  void Update() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void OnDisable() override;
  void OnDestroy() override;

  // What the buttons do with the held flags; each writes the flags through to the intents.
  void HoldLeft(bool held);
  void HoldRight(bool held);
  void HoldEnter(bool held);

  // Both counters of the catch and the balance.
  void RefNum();
  void ChangeCoins();
  // Shows the pack offer exactly while the pack is unclaimed.
  void RefPack();

 private:
  void Wire();
  void PublishControls() const;
  void PopCatch(std::size_t gained);
  void ShowStationAction();
  engine::Handle<InterationsHandler> zones_;  // the deckhand's station tracker, found when first needed
  std::size_t shownUnscaled_ = 0;
  bool counted_ = false;
  engine::Vec2 plusHome_;
  bool plusHomeKnown_ = false;
  bool coinsDirty_ = false;
  DeckKeys keys_;
};

}  // namespace deckhand
