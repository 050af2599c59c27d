#pragma once
// The hub during a dive, headless, as the hub benchmarks drive it (hub_bench.cpp) and as
// hub_dive_timing.cpp times it on the desktop and in the browser.
#include "game_world.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "fishing/hook_launcher.h"
#include "fishing/object_spawner.h"
#include "ui/panels/game_panel.h"
#include "ui/ui_manager.h"

namespace bench {

constexpr float kFrame = 1.0f / 60;

// Every school settles before it is timed; the largest one, at a quarter of a second a frame, for
// half as long.
inline int SettleFrames(int fish, int frames) { return fish > 2000 ? frames / 2 : frames; }

// Loads the hub, starts play and stocks the deep water with `fish` fish.
inline deckhand::HookLauncher* Hub(int fish) {
  FreshGameWorld();
  engine::SceneManager::LoadSceneNow("GameScene");
  engine::World& world = engine::World::Instance();
  world.Frame(kFrame);
  auto* launcher = world.FindObjectOfType<deckhand::HookLauncher>();
  launcher->setLauncherState(deckhand::HookLauncher::HookLauncherState::Idle);
  deckhand::UIManager::Instance().ShowPanel<deckhand::GamePanel>();
  deckhand::ObjectSpawner* deep = nullptr;
  for (auto* s : world.FindObjectsOfType<deckhand::ObjectSpawner>()) {
    // Only the bench's fish: the scene's own spawners stop adding to them.
    s->maximumInstance = 0;
    if (s->gameObject().name == "DeepFishSpawner") deep = s;
  }
  deep->maximumInstance = fish;
  for (int i = 0; i < fish; ++i) deep->SpawnObject();
  for (int i = 0, n = SettleFrames(fish, 60); i < n; ++i) world.Frame(kFrame);
  return launcher;
}

// Starts a dive that lasts and lets the fish settle.
inline void StartDive(deckhand::HookLauncher* launcher, int fish) {
  engine::World& world = engine::World::Instance();
  FireLongDive(*launcher);
  for (int i = 0, n = SettleFrames(fish, 30); i < n; ++i) world.Frame(kFrame);
}

// Weaves left and right so the hook stays among the fish.
inline void Steer(long frame) {
  deckhand::GamePanel* hud = deckhand::UIManager::Instance().GetPanel<deckhand::GamePanel>();
  bool right = (frame / 40) % 2 == 0;
  hud->HoldRight(right);
  hud->HoldLeft(!right);
}

}  // namespace bench
