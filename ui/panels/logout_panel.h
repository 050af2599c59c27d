#pragma once
// The logout confirmation: yes asks the host to log out and the dialog stays for its answer.
#include <functional>

#include "engine/ui/button.h"
#include "ui/base_panel.h"

namespace deckhand {

class LogoutPanel : public BasePanel {
 public:
  engine::Handle<engine::Button> noBtn;
  engine::Handle<engine::Button> yesBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  static void LogoutGame();
};

}  // namespace deckhand
