/*
 * Runs the win panel and the level-start helpers that other panels share. A restart or a move to
 * the next level passes through StartLevelAttempt, which takes the stamina point, then hands the
 * level id to LevelAttempt and loads the scene. Going home skips that path and costs nothing.
 */
#include "ui/panels/win_panel.h"

#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "host/ad_show.h"
#include "ui/level_attempt.h"
#include "ui/panels/brawn_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {

// Charges at the moment of the call, so call it once per attempt and only when the level is really
// about to start. With 1 point left it stores 0 and returns true; the next call opens the stamina
// dialog and returns false with nothing taken.
bool StartLevelAttempt() {
  BrawnManager& profile = BrawnManager::Instance();
  if (profile.Brawns() <= 0) {
    UIManager::Instance().ShowPanel<BrawnPanel>();
    return false;
  }
  profile.SetBrawns(profile.Brawns() - 1);
  return true;
}

void GoHomeFromLevel() {
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadScene("LoadHomeScene");
  AdShow::AdHome();
}

void WinPanel::Init() {
  OnClick(nextBtn, [this] {
    Next();
    PlayButtonSound();
  });
  OnClick(restartBtn, [this] {
    Restart();
    PlayButtonSound();
  });
  OnClick(homeBtn, [this] {
    GoHome();
    PlayButtonSound();
  });
}

void WinPanel::ShowPanel() {
  BasePanel::ShowPanel();
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Win");
  BrawnManager& profile = BrawnManager::Instance();
  // With 3 levels unlocked, winning level 3 unlocks another, while winning a replay of level 2
  // changes nothing.
  if (profile.tempLevelId >= profile.Levels()) profile.NextLevel();
  AdShow::AdWin();
}

void WinPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdInGame();
}

void WinPanel::Next() {
  engine::Time::SetTimeScale(1);
  // The stamina check comes before `tempLevelId` moves, so a refused attempt leaves the selected
  // level as it was.
  if (!StartLevelAttempt()) return;
  BrawnManager& profile = BrawnManager::Instance();
  profile.tempLevelId += 1;
  if (profile.Levels() >= 10) profile.tempLevelId = 1;
  LevelAttempt::Instance().Begin(profile.tempLevelId);
  engine::SceneManager::LoadScene("LoadScene");
  AdShow::AdInGame();
}

void RestartLevel() {
  engine::Time::SetTimeScale(1);
  if (!StartLevelAttempt()) return;
  LevelAttempt::Instance().Begin(BrawnManager::Instance().tempLevelId);
  engine::SceneManager::LoadScene("LoadScene");
  AdShow::AdInGame();
}

void WinPanel::Restart() { RestartLevel(); }

void WinPanel::GoHome() { GoHomeFromLevel(); }

}  // namespace deckhand

using deckhand::WinPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::WinPanel, deckhand::BasePanel, engine::Setting("nextBtn", &WinPanel::nextBtn),
                            engine::Setting("restartBtn", &WinPanel::restartBtn),
                            engine::Setting("homeBtn", &WinPanel::homeBtn));
