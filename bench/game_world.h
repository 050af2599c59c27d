#pragma once
// The headless world every game benchmark starts from and leaves: the process reset, the engine's
// event system, tweens, physics and a null renderer, a fixed seed, and a quiet console so that
// logging is not what gets measured.
#include <memory>

#include "core/brawn_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"
#include "fishing/hook_launcher.h"
#include "fishing/player_stats.h"
#include "ui/ui_manager.h"

namespace bench {

inline void FreshGameWorld() {
  engine::World::Reset();
  engine::SceneManager::Reset();
  engine::Input::Reset();
  deckhand::UIManager::Reset();
  engine::Prefs::Reset();
  deckhand::BrawnManager::Reset();
  engine::Log::SetConsoleEnabled(false);
  engine::EventSystem::Install();
  engine::InstallTweens();
  engine::InstallPhysics();
  engine::InstallAnimation();  // the characters animate, as in the game
  engine::InstallRenderer(std::make_unique<engine::NullBackend>());
  engine::Random::Seed(11);
}

inline void EndGameWorld() {
  engine::Input::Reset();
  engine::World::Reset();
  deckhand::UIManager::Reset();
  engine::Log::SetConsoleEnabled(true);
}

// Fires the hook on a dive that lasts: the equipped hook with the boat's hook template, and a rod
// that dives for as long as a benchmark runs.
inline void FireLongDive(deckhand::HookLauncher& launcher) {
  deckhand::PlayerStats* stats = deckhand::PlayerStats::Instance();
  auto hook = std::make_shared<deckhand::HookItem>(*stats->currentHook);
  hook->projectileTemplate = "Prefabs/Hook";
  stats->currentHook = hook;
  auto rod = std::make_shared<deckhand::RodItem>(*stats->currentRod);
  rod->maxDepthTime = 1000000;
  stats->currentRod = rod;
  launcher.setLauncherState(deckhand::HookLauncher::HookLauncherState::Firing);
}

}  // namespace bench
