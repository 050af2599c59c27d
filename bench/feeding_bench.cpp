// The feeding station's frame, headless: the real GameScene with 20 fish in the water, the
// current customer eating under its hunger bar, a meat chunk and a money bag in flight (both
// thrown again as soon as they land), update and physics on (the null renderer draws nothing).
//   BM_BareFrame           the same world loop with nothing in it: the baseline of this run.
//   BM_HubFrameFeeding     the hub as above.
// House target: a feeding frame at most 0.1 ms above the bare loop.
#include <benchmark/benchmark.h>

#include <memory>

#include "game_world.h"
#include "core/brawn_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"
#include "feeding/bag_of_money_manager.h"
#include "feeding/customer_manager.h"
#include "feeding/customer_movement.h"
#include "feeding/meat_chunk_manager.h"
#include "fishing/hook_launcher.h"
#include "fishing/object_spawner.h"
#include "ui/panels/game_panel.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void BM_BareFrame(benchmark::State& state) {
  bench::FreshGameWorld();
  engine::World& world = engine::World::Instance();
  for (auto _ : state) world.Frame(kFrame);
  bench::EndGameWorld();
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMicrosecond);

void BM_HubFrameFeeding(benchmark::State& state) {
  bench::FreshGameWorld();
  engine::SceneManager::LoadSceneNow("GameScene");
  engine::World& world = engine::World::Instance();
  world.Frame(kFrame);
  world.FindObjectOfType<deckhand::HookLauncher>()->setLauncherState(deckhand::HookLauncher::HookLauncherState::Idle);
  deckhand::UIManager::Instance().ShowPanel<deckhand::GamePanel>();
  auto* spawner = world.FindObjectOfType<deckhand::ObjectSpawner>();
  spawner->maximumInstance = 20;
  for (int i = 0; i < 20; ++i) spawner->SpawnObject();
  deckhand::CustomerManager* queue = deckhand::CustomerManager::Instance();
  for (int i = 0; i < 180; ++i) world.Frame(kFrame);  // the customer walks up
  deckhand::MeatChunkManager* chunks = queue->meatChunkManager.Get();
  deckhand::BagOfMoneyManager* bags = queue->bagOfMoneyManager.Get();
  const engine::Vec3 player = queue->meatStartPos->position();
  const engine::Vec3 seat = queue->feedingPos->position();
  auto* customer = queue->instantiatedCustomer->GetComponent<deckhand::CustomerMovement>();
  long eating = 0, flying = 0, frames = 0;
  for (auto _ : state) {
    if (!chunks->isMovingMeatChunk) chunks->InstantiateMeatChunk("Prefabs/Feeding/MeatChunk1", player, seat);
    if (!bags->isMovingBagOfMoney) bags->InstantiateBagOfMoney("Prefabs/Feeding/MoneyBag1", player, seat);
    // A meal that never ends: restarted before its 2 s are up.
    if (customer->currentState != deckhand::CustomerMovement::CustomerState::Feeding || customer->feedingElapsed > 1.5f) {
      customer->SetFeeding(2.0f);
    }
    world.Frame(kFrame);
    eating += customer->currentState == deckhand::CustomerMovement::CustomerState::Feeding ? 1 : 0;
    flying += chunks->isMovingMeatChunk && bags->isMovingBagOfMoney ? 1 : 0;
    ++frames;
  }
  state.counters["fish"] = static_cast<double>(spawner->currentInstance);
  state.counters["eating"] = frames ? static_cast<double>(eating) / frames : 0;
  state.counters["inFlight"] = frames ? static_cast<double>(flying) / frames : 0;
  bench::EndGameWorld();
}
BENCHMARK(BM_HubFrameFeeding)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
