#pragma once
// The level select: the level buttons in pages, every level beyond the profile's unlocked count
// locked (a button's second child is its lock mark), and a level attempt started for one stamina
// point when an open level is pressed: the level is remembered as BrawnManager::tempLevelId and
// the boat loads with that level's challenge (ui/level_attempt.h). Without stamina the stamina
// dialog opens instead. Level ids start at 1: button i (from 0) is level i + 1.
// GetClickLevelID with a level that has no button does nothing but a log line.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "ui/base_panel.h"

namespace deckhand {

class LevelPanel : public BasePanel {
 public:
  std::vector<engine::Handle<engine::GameObject>> levelButtons;
  std::vector<engine::Handle<engine::GameObject>> pages;
  engine::Handle<engine::Button> CloseBtn;
  std::int32_t pageIndex = 0;
  // Optional: the arrows and the unlock offer, wired here rather than in each button's data.
  engine::Handle<engine::Button> prevBtn;
  engine::Handle<engine::Button> nextBtn;
  engine::Handle<engine::Button> unlockBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  void GetClickLevelID(std::int32_t levelID);
  void LockLevels();
  void SetUnLockingStatus();
  void PagePrev();
  void PageNext();
  void UnLocked();

 private:
  void ShowPage();
};

}  // namespace deckhand
