#pragma once
// The bonus board: the menu's door to the daily extras (sign-in card, prize wheel, nine boxes,
// lucky draw) and to the shops and levels, with a shelf of the lucky draw's collectibles. Each
// entry opens its panel in the board's place: the board is off screen while that panel is up and
// comes back as it was when it closes.
#include <functional>

#include "engine/ui/button.h"
#include "ui/base_panel.h"

namespace deckhand {

class BonusPanel : public BasePanel {
 public:
  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Button> signBtn;
  engine::Handle<engine::Button> turnBtn;
  engine::Handle<engine::Button> girdBtn;
  engine::Handle<engine::Button> drawBtn;
  // The shops and the level ladder, in the board's second row.
  engine::Handle<engine::Button> skinBtn;
  engine::Handle<engine::Button> gunBtn;
  engine::Handle<engine::Button> levelBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
};

}  // namespace deckhand
