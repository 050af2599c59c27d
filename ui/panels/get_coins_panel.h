#pragma once
// Free coins: 500 coins for a rewarded video, as often as the player likes.
#include <functional>

#include "engine/ui/button.h"
#include "ui/base_panel.h"

namespace deckhand {

class GetCoinsPanel : public BasePanel {
 public:
  engine::Handle<engine::Button> noBtn;
  engine::Handle<engine::Button> freeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // Asks the host for the video; the answer may come after this panel is gone and still pays.
  void GetCoins();
};

}  // namespace deckhand
