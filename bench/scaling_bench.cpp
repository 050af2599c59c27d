// The fish table's frame, headless: the real FishScene with a tuna (40 scales), the knife swept
// back and forth across its flank by the first touch every frame (so the scales' triggers fire),
// the swipe meter and the speed overlay on. The scales are made too tough to come off, so all
// 40 stay for the whole run.
//   BM_FishTableFrame   the table's frame (update, physics, triggers, tweens, UI).
//   BM_BareFrame        the same loop with an empty world: the floor to compare with.
// House target: a table frame at most 0.1 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "game_world.h"
#include "tests/support/heap_counter.h"
#include "core/brawn_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"
#include "fishing/player_inventory.h"
#include "fishing/records.h"
#include "scaling/display_mouse_speed.h"
#include "scaling/scale_health.h"
#include "scaling/scaling_scene_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void BM_FishTableFrame(benchmark::State& state) {
  bench::FreshGameWorld();
  engine::Screen::SetSize(1920, 1080);
  engine::World& world = engine::World::Instance();
  auto* inventory = world.CreateGameObject("PlayerInventory")->AddComponent<deckhand::PlayerInventory>();
  inventory->AddUnScaledFish(deckhand::Records::Load<deckhand::FishItem>("Records/Fish/Tuna")->Clone());
  engine::SceneManager::LoadSceneNow("FishScene");
  for (int i = 0; i < 90; ++i) world.Frame(kFrame);  // slid in, past the scales' grace time
  auto* table = deckhand::ScalingSceneManager::Find();
  auto scales = table->instantiatedFish->GetComponentsInChildren<deckhand::ScaleHealth>(true);
  for (auto* s : scales) s->durability = 1 << 30;
  if (auto* overlay = world.FindObjectOfType<deckhand::DisplayMouseSpeed>(true)) overlay->shown = true;
  engine::Input::FeedPointerDown(0, {700, 540});
  world.Frame(kFrame);
  long frame = 0;
  long before = heap_counter::allocations.load();
  for (auto _ : state) {
    // 24 px a frame (1440 px/s), across the flank and back.
    long t = frame % 40;
    float x = 700 + 24.0f * static_cast<float>(t < 20 ? t : 40 - t);
    engine::Input::FeedPointerMove(0, {x, 540});
    world.Frame(kFrame);
    ++frame;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(heap_counter::allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["scales"] = static_cast<double>(table->numOfScales);
  state.counters["value"] = static_cast<double>(table->totalValue);
  bench::EndGameWorld();
}
BENCHMARK(BM_FishTableFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BareFrame(benchmark::State& state) {
  bench::FreshGameWorld();
  engine::Screen::SetSize(1920, 1080);
  engine::World& world = engine::World::Instance();
  for (auto _ : state) world.Frame(kFrame);
  bench::EndGameWorld();
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
