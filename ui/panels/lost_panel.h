#pragma once
// The end of a level attempt whose time ran out: a restart for one stamina point (the stamina
// dialog without it) or the way home. A loss takes nothing from the profile.
#include <functional>

#include "engine/ui/button.h"
#include "ui/base_panel.h"

namespace deckhand {

class LostPanel : public BasePanel {
 public:
  engine::Handle<engine::Button> restartBtn;
  engine::Handle<engine::Button> homeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  void Restart();
  void GoHome();
};

}  // namespace deckhand
