// The engine's frame and scene load costs (the program's start-up: start_bench).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"

namespace {

// Its update is a single addition, so the frame time is nearly all the engine's cost of reaching
// 1,000 components.
struct Spinner : engine::Component {
  float angle = 0;
  void Update() override { angle += engine::Time::deltaTime(); }
};

// Resets first, so that the systems are installed in the new world.
void HeadlessWorld() {
  engine::World::Reset();
  engine::EventSystem::Install();
  engine::InstallTweens();
  engine::InstallRenderer(std::make_unique<engine::NullBackend>());
}

void BM_FrameWithThousandUpdatingObjects(benchmark::State& state) {
  HeadlessWorld();
  engine::World& world = engine::World::Instance();
  for (int i = 0; i < 1000; ++i) world.CreateGameObject("Spinner" + std::to_string(i))->AddComponent<Spinner>();
  // One untimed frame takes the first-frame work of the new objects out of the measurement.
  world.Frame(1.0f / 60);
  for (auto _ : state) world.Frame(1.0f / 60);
  engine::World::Reset();
}
BENCHMARK(BM_FrameWithThousandUpdatingObjects)->Unit(benchmark::kMicrosecond);

void BM_LoadHubScene(benchmark::State& state) {
  HeadlessWorld();
  // Console output would be timed along with each load. The switch outlives the world, so it is
  // turned back on at the end.
  engine::Log::SetConsoleEnabled(false);
  engine::SceneManager::LoadSceneNow("GameScene");  // warm the parsed-file cache, as a second visit would
  // Each iteration loads the scene over the one before it, so replacing the old scene is part of
  // the time.
  for (auto _ : state) engine::SceneManager::LoadSceneNow("GameScene");
  engine::World::Reset();
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_LoadHubScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
