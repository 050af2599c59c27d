/*
 * Stops the game's clock while the pause menu is open and offers restart, home and resume.
 * ShowPanel sets the time scale to 0 and HidePanel sets it back to 1. Restart leaves through a
 * scene load without hiding the panel, so it has to set the clock itself.
 */
#include "ui/panels/pause_panel.h"

#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "engine/core/load_context.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "host/ad_show.h"
#include "ui/level_attempt.h"
#include "ui/panels/win_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {

void PausePanel::Init() {
  OnClick(restartBtn, [this] {
    Restart();
    PlayButtonSound();
  });
  OnClick(homeBtn, [this] {
    GoHome();
    PlayButtonSound();
  });
  OnClick(resumeBtn, [this] {
    Resume();
    PlayButtonSound();
  });
}

void PausePanel::ShowPanel() {
  BasePanel::ShowPanel();
  engine::Time::SetTimeScale(0);
  AdShow::AdPause();
}

void PausePanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  // Goes back to a fixed 1; a different speed in force before the pause is not remembered.
  engine::Time::SetTimeScale(1);
  AdShow::AdInGame();
}

// The clock is restored first, so the loading scene does not start with time stopped. Begin runs
// just for an active attempt: a restart without one reloads the scene and opens no attempt.
void PausePanel::Restart() {
  engine::Time::SetTimeScale(1);
  if (!StartLevelAttempt()) return;
  // A level attempt starts again from its full time.
  if (LevelAttempt::Instance().active) LevelAttempt::Instance().Begin(BrawnManager::Instance().tempLevelId);
  engine::SceneManager::LoadScene("LoadScene");
  AdShow::AdInGame();
}

void PausePanel::GoHome() { GoHomeFromLevel(); }

// The clock starts again in HidePanel, not here.
void PausePanel::Resume() { UIManager::Instance().HidePanel<PausePanel>(); }

namespace {

// The game's time scale, readable by scenario scripts beside the menu that sets it.
engine::SettingInfo TimeScaleView() {
  // Both callbacks ignore the component and read the global clock on each call, so the value is
  // current whichever panel is asked.
  engine::SettingInfo s;
  s.name = "timeScale";
  s.kind = engine::SettingCodec<float>::Kind();
  s.note = "the game's clock: 0 while paused, 1 in play";
  s.readOnly = true;
  s.write = [](const engine::Component&) { return engine::Json(engine::Time::timeScale()); };
  s.number = [](const engine::Component&) -> std::optional<double> { return engine::Time::timeScale(); };
  return s;
}

}  // namespace
}  // namespace deckhand

using deckhand::PausePanel;
DECKHAND_REGISTER_COMPONENT(deckhand::PausePanel, deckhand::BasePanel,
                            engine::Setting("restartBtn", &PausePanel::restartBtn),
                            engine::Setting("homeBtn", &PausePanel::homeBtn),
                            engine::Setting("resumeBtn", &PausePanel::resumeBtn), deckhand::TimeScaleView());
