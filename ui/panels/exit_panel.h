#pragma once
// The exit confirmation. Whether it is offered at all is the host's call (the channel record's
// showExit); without it, leaving goes straight to the host.
#include <functional>

#include "engine/ui/button.h"
#include "ui/base_panel.h"

namespace deckhand {

class ExitPanel : public BasePanel {
 public:
  engine::Handle<engine::Button> noBtn;
  engine::Handle<engine::Button> yesBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  static void ExitGame();
};

}  // namespace deckhand
