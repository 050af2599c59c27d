#pragma once
// The unlock dialog: one more unlocked level for a rewarded video.
#include <functional>

#include "engine/ui/button.h"
#include "ui/base_panel.h"

namespace deckhand {

class UnlockPanel : public BasePanel {
 public:
  engine::Handle<engine::Button> unLockBtn;
  engine::Handle<engine::Button> closeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // Asks the host for the video; the answer may come after this dialog is gone and still pays.
  void UnLockLevel();
};

}  // namespace deckhand
