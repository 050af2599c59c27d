#pragma once
// The stamina dialog: 10 stamina for a rewarded video, offered when an attempt finds none left.
#include <functional>

#include "engine/ui/button.h"
#include "ui/base_panel.h"

namespace deckhand {

class BrawnPanel : public BasePanel {
 public:
  engine::Handle<engine::Button> noBtn;
  engine::Handle<engine::Button> freeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // Asks the host for the video; the answer may come after this dialog is gone and still pays.
  void GetBrawn();
};

}  // namespace deckhand
