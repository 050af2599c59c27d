/*
 * Waits on the inGame flag of PlayerStats or on input, then hands the scene over to play. Start
 * finds the launcher and aims the camera; Update polls each frame and, once let through, sets the
 * flag and switches its own object off.
 */
#include "flow/main_menu.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "fishing/hook_launcher.h"
#include "fishing/player_stats.h"
#include "hub/camera_manager.h"
#include "hub/in_game_button.h"

namespace deckhand {

void MainMenu::Start() {
  if (engine::GameObject* boat = engine::World::Instance().FindWithTag("PlayerBoat")) {
    // The boat's launcher replaces one set in the data; with no boat, the data's stays.
    hookLauncher = boat->GetComponentInChildren<HookLauncher>();
  }
  PlayerStats* stats = PlayerStats::Instance();
  bool inGame = stats && stats->inGame;
  if (!inGame) {
    if (CameraManager* camera = CameraManager::Instance()) {
      camera->ChangeCameraTarget(startingPoint.Get(), engine::CameraBlendStyle::Linear, 1.0f);
    }
  }
}

void MainMenu::Update() {
  PlayerStats* stats = PlayerStats::Instance();
  bool inGame = stats && stats->inGame;
  // With play already under way this passes without input. Without PlayerStats inGame reads false,
  // so a key is needed.
  if (!engine::Input::anyKey() && !engine::Input::GetKey("LEFT") && !engine::Input::GetKey("RIGHT") && !inGame) return;
  if (HookLauncher* launcher = hookLauncher.Get()) launcher->setLauncherState(HookLauncher::HookLauncherState::Idle);
  if (stats) stats->inGame = true;
  if (InGameButton* overlay = inGameButton.Get()) overlay->EnableMenuAtPlayStart();
  gameObject().SetActive(false);
}

}  // namespace deckhand

using deckhand::MainMenu;
DECKHAND_REGISTER_COMPONENT(deckhand::MainMenu, engine::Component,
                            engine::Setting("startingPoint", &MainMenu::startingPoint),
                            engine::Setting("hookLauncher", &MainMenu::hookLauncher),
                            engine::Setting("inGameButton", &MainMenu::inGameButton));
