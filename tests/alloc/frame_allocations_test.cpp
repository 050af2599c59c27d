// A frame in steady play allocates nothing: the real hub during a dive (20, 200 and 2,000 fish)
// and on deck, the real fish table with the knife moving, headless, counted by this program's
// own operator new (Box2D's and SQLite's own
// allocations are not seen here; the profile's read cache keeps the frame off SQLite). A count
// of allocations is not a time, so it holds on any machine.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/brawn_manager.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"
#include "fishing/hook_launcher.h"
#include "fishing/object_spawner.h"
#include "fishing/player_inventory.h"
#include "fishing/player_stats.h"
#include "fishing/records.h"
#include "scaling/scale_health.h"
#include "scaling/scaling_scene_manager.h"
#include "tests/support/headless_game_test.h"
#include "ui/panels/game_panel.h"
#include "tests/support/heap_counter.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class FrameAllocations : public testsupport::HeadlessGameTest {
 protected:
  FrameAllocations() : HeadlessGameTest(11) {}
  static engine::World& world() { return engine::World::Instance(); }
  // Allocations made by `frames` calls of `frame`.
  template <typename F>
  static long Count(int frames, F frame) {
    long before = heap_counter::allocations.load();
    for (int i = 0; i < frames; ++i) frame(i);
    return heap_counter::allocations.load() - before;
  }
};

// A school of `fish` in the deep water, a dive under way that lasts the whole test, and the
// deckhand steering the hook left and right.
class HubDive : public FrameAllocations, public ::testing::WithParamInterface<int> {
 protected:
  deckhand::HookLauncher* StartDive(int fish) {
    using State = deckhand::HookLauncher::HookLauncherState;
    engine::SceneManager::LoadSceneNow("GameScene");
    world().Frame(kFrame);
    auto* launcher = world().FindObjectOfType<deckhand::HookLauncher>();
    if (!launcher) return nullptr;
    launcher->setLauncherState(State::Idle);
    deckhand::UIManager::Instance().ShowPanel<deckhand::GamePanel>();
    for (auto* s : world().FindObjectsOfType<deckhand::ObjectSpawner>()) {
      s->maximumInstance = 0;
      if (s->gameObject().name == "DeepFishSpawner") {
        s->maximumInstance = fish;
        for (int i = 0; i < fish; ++i) s->SpawnObject();
        // A caught fish is not replaced: a new fish is built from its template, which allocates
        // by nature; the frame itself must not.
        s->maximumInstance = 0;
      }
    }
    deckhand::PlayerStats* stats = deckhand::PlayerStats::Instance();
    auto hook = std::make_shared<deckhand::HookItem>(*stats->currentHook);
    hook->projectileTemplate = "Prefabs/Hook";
    stats->currentHook = hook;
    auto rod = std::make_shared<deckhand::RodItem>(*stats->currentRod);
    rod->maxDepthTime = 1000000;  // a dive that lasts the whole test
    stats->currentRod = rod;
    launcher->setLauncherState(State::Firing);
    return launcher;
  }
  void Steer(int frame) {
    deckhand::GamePanel* hud = deckhand::UIManager::Instance().GetPanel<deckhand::GamePanel>();
    bool right = (frame / 40) % 2 == 0;
    hud->HoldRight(right);
    hud->HoldLeft(!right);
    world().Frame(kFrame);
  }
};

TEST_P(HubDive, AllocatesNothingAFrame) {
  const int fish = GetParam();
  auto* launcher = StartDive(fish);
  ASSERT_NE(launcher, nullptr);
  // Long enough for the dive to pass its trail's lifetime and a large school to settle into its
  // contacts; at 2,000 fish the hook strikes a fish nearly every frame, so the counted stretch
  // holds hundreds of hits, sounds and pops (each frame there takes some 30 ms).
  const int warm = fish <= 200 ? 1200 : 450;
  const int counted = fish <= 20 ? 2400 : (fish <= 200 ? 1200 : 150);
  auto steer = [&](int frame) { Steer(frame); };
  Count(warm, steer);
  // The deckhand's log line "Enter Collision: CameraBounds" is written on every physics step
  // inside that zone and is built in a kept buffer. Anything made anew each frame or step would
  // add thousands.
  EXPECT_EQ(Count(counted, steer), 0);
  EXPECT_EQ(launcher->launcherState(), deckhand::HookLauncher::HookLauncherState::Firing);
}

INSTANTIATE_TEST_SUITE_P(Schools, HubDive, ::testing::Values(20, 200, 2000),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Fish"; });

TEST_F(FrameAllocations, HubOnDeckPacing) {
  engine::SceneManager::LoadSceneNow("GameScene");
  world().Frame(kFrame);
  auto* launcher = world().FindObjectOfType<deckhand::HookLauncher>();
  ASSERT_NE(launcher, nullptr);
  launcher->setLauncherState(deckhand::HookLauncher::HookLauncherState::Idle);
  deckhand::UIManager::Instance().ShowPanel<deckhand::GamePanel>();
  for (auto* s : world().FindObjectsOfType<deckhand::ObjectSpawner>()) {
    s->maximumInstance = 0;
    if (s->gameObject().name == "DeepFishSpawner") {
      s->maximumInstance = 20;
      for (int i = 0; i < 20; ++i) s->SpawnObject();
      s->maximumInstance = 0;
    }
  }
  deckhand::GamePanel* hud = deckhand::UIManager::Instance().GetPanel<deckhand::GamePanel>();
  // The deckhand paces the deck inside its camera zone while the fish swim.
  auto pace = [&](int frame) {
    bool right = (frame / 30) % 2 == 0;
    hud->HoldRight(right);
    hud->HoldLeft(!right);
    world().Frame(kFrame);
  };
  // Long enough for every text the deck shows to have been drawn once: a draw-list item for a
  // text seen for the first time is new storage, once.
  Count(1800, pace);
  EXPECT_EQ(Count(1200, pace), 0);
  engine::LogCapture log;
  Count(60, pace);
  EXPECT_GE(log.Count("Enter Collision: CameraBounds"), 50) << "the zone's line, on every physics step";
}

TEST_F(FrameAllocations, FishTableWithTheKnifeMoving) {
  engine::Screen::SetSize(1920, 1080);
  auto* inventory = world().CreateGameObject("PlayerInventory")->AddComponent<deckhand::PlayerInventory>();
  inventory->AddUnScaledFish(deckhand::Records::Load<deckhand::FishItem>("Records/Fish/Tuna")->Clone());
  engine::SceneManager::LoadSceneNow("FishScene");
  for (int i = 0; i < 90; ++i) world().Frame(kFrame);
  auto* table = deckhand::ScalingSceneManager::Find();
  ASSERT_NE(table, nullptr);
  for (auto* s : table->instantiatedFish->GetComponentsInChildren<deckhand::ScaleHealth>(true)) s->durability = 1 << 30;
  engine::Input::FeedPointerDown(0, {700, 540});
  auto sweep = [&](int frame) {
    int t = frame % 40;
    engine::Input::FeedPointerMove(0, {700 + 24.0f * static_cast<float>(t < 20 ? t : 40 - t), 540});
    world().Frame(kFrame);
  };
  Count(240, sweep);
  EXPECT_EQ(Count(240, sweep), 0);
}

}  // namespace
