#pragma once
// The end of a won level attempt: unlocks the next level when the level just won was the highest
// one unlocked, and offers the next level, a restart or the way home. Every new attempt costs one
// stamina point; without stamina the stamina dialog opens instead. Each button gives the time
// scale back (the boat stands still behind the panel).
#include <functional>

#include "engine/ui/button.h"
#include "ui/base_panel.h"

namespace deckhand {

class WinPanel : public BasePanel {
 public:
  engine::Handle<engine::Button> nextBtn;
  engine::Handle<engine::Button> restartBtn;
  engine::Handle<engine::Button> homeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  void Next();
  void Restart();
  void GoHome();
};

// What the win, the lost and the pause panel share: a new attempt of `tempLevelId` for one stamina point
// (false, with the stamina dialog opened, when there is none), and the way home.
bool StartLevelAttempt();
void GoHomeFromLevel();
// Starts the current level again for one stamina point (or opens the stamina dialog).
void RestartLevel();

}  // namespace deckhand
