/*
 * Lets the player pick a level and starts it. Init wires the buttons, locks every level, reopens
 * as many as the profile has unlocked and shows the first page. A press on a level goes to
 * GetClickLevelID, which checks the id and the stamina, takes one point, records the level and
 * only then loads the scene. Paging wraps around at both ends and only switches which page object
 * is active.
 */
#include "ui/panels/level_panel.h"

#include <string>

#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "host/ad_show.h"
#include "ui/level_attempt.h"
#include "ui/panels/brawn_panel.h"
#include "ui/panels/main_panel.h"
#include "ui/panels/unlock_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {
namespace {

engine::Button* ButtonOf(const engine::Handle<engine::GameObject>& level) {
  engine::GameObject* g = level.Get();
  return g ? g->GetComponent<engine::Button>() : nullptr;
}

// The second child is the lock mark. The count is checked before GetChild(1), so a button without
// one simply gives null and its callers skip it.
engine::GameObject* LockMarkOf(const engine::Handle<engine::GameObject>& level) {
  engine::GameObject* g = level.Get();
  if (!g || g->transform().childCount() < 2) return nullptr;
  return &g->transform().GetChild(1)->gameObject();
}

}  // namespace

void LevelPanel::Init() {
  OnClick(CloseBtn, [] {
    UIManager::Instance().HidePanel<LevelPanel>();
    PlayButtonSound();
  });
  // The level buttons are wired here with their level ids, in list order.
  for (std::size_t i = 0; i < levelButtons.size(); ++i) {
    if (engine::Button* b = ButtonOf(levelButtons[i])) {
      // Captured by value, so each button keeps its own level: entry 0 starts level 1.
      std::int32_t level = static_cast<std::int32_t>(i) + 1;
      b->onClick.Subscribe([this, level] { GetClickLevelID(level); });
    }
  }
  OnClick(prevBtn, [this] {
    PagePrev();
    PlayButtonSound();
  });
  OnClick(nextBtn, [this] {
    PageNext();
    PlayButtonSound();
  });
  OnClick(unlockBtn, [this] {
    UnLocked();
    PlayButtonSound();
  });
  // Locking must come first. SetUnLockingStatus only opens levels and never locks one, so in the
  // other order every level would end up locked.
  LockLevels();
  SetUnLockingStatus();
  pageIndex = 0;
  ShowPage();
}

void LevelPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdLevelChoose();
}

void LevelPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void LevelPanel::LockLevels() {
  for (auto& level : levelButtons) {
    if (engine::Button* b = ButtonOf(level)) b->interactable = false;
    if (engine::GameObject* lock = LockMarkOf(level)) lock->SetActive(true);
  }
}

void LevelPanel::SetUnLockingStatus() {
  std::int32_t open = BrawnManager::Instance().Levels();
  // Bounded by both counts: with 3 levels unlocked, entries 0 to 2 open, and an unlocked count
  // above the number of buttons stops at the last button.
  for (std::int32_t i = 0; i < open && static_cast<std::size_t>(i) < levelButtons.size(); ++i) {
    if (engine::Button* b = ButtonOf(levelButtons[i])) b->interactable = true;
    if (engine::GameObject* lock = LockMarkOf(levelButtons[i])) lock->SetActive(false);
  }
}

void LevelPanel::GetClickLevelID(std::int32_t levelID) {
  // Ids start at 1, so the id equal to the button count is still valid and 0 is refused.
  if (levelID < 1 || static_cast<std::size_t>(levelID) > levelButtons.size()) {
    engine::Log::Warning("LevelPanel.GetClickLevelID(" + std::to_string(levelID) + "): there is no level " +
                         std::to_string(levelID) + " (levels 1 to " + std::to_string(levelButtons.size()) +
                         "); nothing is started");
    return;
  }
  BrawnManager& profile = BrawnManager::Instance();
  // Tested before anything is charged or hidden, so a player without stamina keeps the level
  // select open beneath the dialog.
  if (profile.Brawns() <= 0) {
    UIManager::Instance().ShowPanel<BrawnPanel>();
    return;
  }
  profile.SetBrawns(profile.Brawns() - 1);
  UIManager::Instance().HidePanel<MainPanel>();
  UIManager::Instance().HidePanel<LevelPanel>();
  // The level id and the attempt are set before LoadScene, so that they are in place for whatever
  // the new scene runs.
  profile.tempLevelId = levelID;
  LevelAttempt::Instance().Begin(levelID);
  engine::SceneManager::LoadScene("LoadScene");
  PlayButtonSound();
}

// Hides all pages before showing one, so two are never active together. An index outside the list
// leaves them all hidden.
void LevelPanel::ShowPage() {
  for (auto& page : pages) {
    if (engine::GameObject* g = page.Get()) g->SetActive(false);
  }
  if (pageIndex >= 0 && static_cast<std::size_t>(pageIndex) < pages.size()) {
    if (engine::GameObject* g = pages[pageIndex].Get()) g->SetActive(true);
  }
}

void LevelPanel::PagePrev() {
  if (pages.empty()) return;
  // With 3 pages, going back from page 0 leads to page 2. The empty check above matters here:
  // without it the index would become -1.
  pageIndex = pageIndex <= 0 ? static_cast<std::int32_t>(pages.size()) - 1 : pageIndex - 1;
  ShowPage();
  AdShow::AdCom();
}

void LevelPanel::PageNext() {
  if (pages.empty()) return;
  // With 3 pages, 2 + 1 reaches the count and wraps to 0; a single page leads back to itself.
  pageIndex = pageIndex + 1 >= static_cast<std::int32_t>(pages.size()) ? 0 : pageIndex + 1;
  ShowPage();
  AdShow::AdCom();
}

void LevelPanel::UnLocked() { UIManager::Instance().ShowPanel<UnlockPanel>(); }

}  // namespace deckhand

using deckhand::LevelPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::LevelPanel, deckhand::BasePanel,
                            engine::Setting("levelButtons", &LevelPanel::levelButtons)
                                .Note("one button per level in level order; each has its lock mark as second child"),
                            engine::Setting("pages", &LevelPanel::pages).Note("the pages grouping the level buttons"),
                            engine::Setting("CloseBtn", &LevelPanel::CloseBtn),
                            engine::Setting("pageIndex", &LevelPanel::pageIndex).Note("the page shown").ReadOnly(),
                            engine::Setting("prevBtn", &LevelPanel::prevBtn),
                            engine::Setting("nextBtn", &LevelPanel::nextBtn),
                            engine::Setting("unlockBtn", &LevelPanel::unlockBtn));
