// The boat hub's frame, headless: the real GameScene with 20 fish in the water, update and
// physics on (the null renderer draws nothing).
//   BM_HubFrameOnDeck   the deckhand on the deck, the launcher idle.
//   BM_HubFrameDiving   a dive under way: the hook steered among the fish with its trail.
// House target: a frame at most 0.3 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "game_world.h"
#include "core/brawn_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"
#include "fishing/hook_launcher.h"
#include "fishing/object_spawner.h"
#include "fishing/player_stats.h"
#include "ui/panels/game_panel.h"
#include "ui/ui_manager.h"

namespace {

using deckhand::HookLauncher;
using State = HookLauncher::HookLauncherState;

constexpr float kFrame = 1.0f / 60;

// Loads the hub, starts play and stocks the water with 20 fish.
HookLauncher* Hub() {
  bench::FreshGameWorld();
  engine::SceneManager::LoadSceneNow("GameScene");
  engine::World& world = engine::World::Instance();
  world.Frame(kFrame);
  auto* launcher = world.FindObjectOfType<HookLauncher>();
  launcher->setLauncherState(State::Idle);
  deckhand::UIManager::Instance().ShowPanel<deckhand::GamePanel>();
  auto* spawner = world.FindObjectOfType<deckhand::ObjectSpawner>();
  spawner->maximumInstance = 20;
  for (int i = 0; i < 20; ++i) spawner->SpawnObject();
  for (int i = 0; i < 60; ++i) world.Frame(kFrame);
  return launcher;
}

void BM_HubFrameOnDeck(benchmark::State& state) {
  Hub();
  engine::World& world = engine::World::Instance();
  for (auto _ : state) world.Frame(kFrame);
  state.counters["fish"] =
      static_cast<double>(world.FindObjectsOfType<deckhand::ObjectSpawner>().front()->currentInstance);
  bench::EndGameWorld();
}
BENCHMARK(BM_HubFrameOnDeck)->Unit(benchmark::kMicrosecond);

void BM_HubFrameDiving(benchmark::State& state) {
  HookLauncher* launcher = Hub();
  engine::World& world = engine::World::Instance();
  deckhand::PlayerStats* stats = deckhand::PlayerStats::Instance();
  // A dive that lasts: the equipped hook with the boat's hook template, a rod that dives long.
  auto hook = std::make_shared<deckhand::HookItem>(*stats->currentHook);
  hook->projectileTemplate = "Prefabs/Hook";
  stats->currentHook = hook;
  auto rod = std::make_shared<deckhand::RodItem>(*stats->currentRod);
  rod->maxDepthTime = 1000000;
  stats->currentRod = rod;
  deckhand::GamePanel* hud = deckhand::UIManager::Instance().GetPanel<deckhand::GamePanel>();
  launcher->setLauncherState(State::Firing);
  for (int i = 0; i < 30; ++i) world.Frame(kFrame);
  long frame = 0;
  for (auto _ : state) {
    // Weave left and right so the hook stays among the fish.
    bool right = (frame / 40) % 2 == 0;
    hud->HoldRight(right);
    hud->HoldLeft(!right);
    world.Frame(kFrame);
    ++frame;
  }
  state.counters["diving"] = launcher->launcherState() == State::Firing ? 1 : 0;
  bench::EndGameWorld();
}
BENCHMARK(BM_HubFrameDiving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
