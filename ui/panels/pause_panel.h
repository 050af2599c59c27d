#pragma once
// The pause menu: stops the game's time while it is open; restart (one stamina), home, resume.
#include <functional>

#include "engine/ui/button.h"
#include "ui/base_panel.h"

namespace deckhand {

class PausePanel : public BasePanel {
 public:
  engine::Handle<engine::Button> restartBtn;
  engine::Handle<engine::Button> homeBtn;
  engine::Handle<engine::Button> resumeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  void Restart();
  void GoHome();
  void Resume();
};

}  // namespace deckhand
