#pragma once
// The dive and boat tests' world: the real loop with physics on simulated time, the test
// assets (tests/data/fishing: a HUD reduced to its flags, a one-entry shop, hook and fish
// templates), and builders for the pieces of the boat a test needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/bk_music.h"
#include "core/boat_control.h"
#include "core/brawn_manager.h"
#include "core/language_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_confiner_2d.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "fishing/hook_launcher.h"
#include "fishing/player_inventory.h"
#include "fishing/player_stats.h"
#include "fishing/records.h"
#include "hub/camera_manager.h"
#include "hub/in_game_button.h"
#include "ui/panels/game_panel.h"
#include "ui/ui_manager.h"

namespace deckhand::testing {

class DiveFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    ResetProcess();
    previousAssets_ = engine::Resources::AssetsDir();
    engine::Resources::SetAssetsDir(std::string(DECKHAND_TEST_DATA_DIR) + "/fishing");
    engine::LayerMask::ReloadLayers();
    engine::InstallInput();
    engine::InstallPhysics();
    engine::Random::Seed(7);
  }
  void TearDown() override {
    ResetProcess();
    engine::Resources::SetAssetsDir(previousAssets_);
    engine::LayerMask::ReloadLayers();
  }

  static void ResetProcess() { engine::ResetForTests(); }

  static engine::World& world() { return engine::World::Instance(); }
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world().Frame(kFrame);
  }
  static void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  // A frame holding exactly one physics step.
  static void Step(int n = 1) {
    for (int i = 0; i < n; ++i) world().Frame(engine::Time::fixedDeltaTime);
  }
  static GamePanel& Hud() { return *UIManager::Instance().GetPanel<GamePanel>(); }

  static engine::GameObject* Object(const std::string& name, engine::Vec2 position = {},
                                    engine::Transform* parent = nullptr) {
    engine::GameObject* g = world().CreateGameObject(name, parent);
    g->transform().SetPosition(position);
    return g;
  }

  PlayerInventory* MakeInventory(int capacity = 5) {
    inventory = Object("PlayerInventory")->AddComponent<PlayerInventory>();
    inventory->maxFishInInventory = capacity;
    return inventory;
  }
  void FillCatch(int count) {
    for (int i = 0; i < count; ++i) inventory->AddUnScaledFish(std::make_shared<FishItem>());
  }
  // The stats holder equips the test shop's records when it starts; a test then swaps the rod.
  PlayerStats* MakeStats() {
    stats = Object("PlayerStats")->AddComponent<PlayerStats>();
    return stats;
  }
  void EquipRod(int speed, int retractionSpeed, int maxDepthTime) {
    auto rod = std::make_shared<RodItem>();
    rod->speed = speed;
    rod->retractionSpeed = retractionSpeed;
    rod->maxDepthTime = maxDepthTime;
    stats->currentRod = rod;
  }
  void EquipHook(const std::string& projectileTemplate, int damage = 2) {
    auto hook = std::make_shared<HookItem>();
    hook->DisplayName = "Test";
    hook->damage = damage;
    hook->projectileTemplate = projectileTemplate;
    stats->currentHook = hook;
  }

  // The main camera with its brain, and the manager with its virtual camera and confiner.
  CameraManager* MakeCamera() {
    engine::GameObject* main = Object("Main Camera");
    main->tag = "MainCamera";
    main->AddComponent<engine::Camera>();
    brain = main->AddComponent<engine::CameraBrain>();
    engine::GameObject* rig = world().CreateDormant("CameraManager", nullptr);
    vcam = rig->AddComponent<engine::VirtualCamera>();
    rig->AddComponent<engine::CameraConfiner2D>();
    cameraManager = rig->AddComponent<CameraManager>();
    world().Activate(rig);
    return cameraManager;
  }

  // The boat: tagged PlayerBoat, the launcher with its firing point at `firingAt`, a player
  // transform on the deck, and the fishing overlay with its buttons, texts and instructions.
  HookLauncher* MakeBoat(engine::Vec2 firingAt = {0, -2}) {
    boat = Object("Boat");
    boat->tag = "PlayerBoat";
    engine::GameObject* launcherObject = world().CreateDormant("Launcher", &boat->transform());
    launcher = launcherObject->AddComponent<HookLauncher>();
    engine::GameObject* point = world().CreateDormant("FiringPoint", &launcherObject->transform());
    point->transform().SetPosition(firingAt);
    firingPoint = &point->transform();
    player = world().CreateDormant("Player", &boat->transform());
    player->transform().SetPosition({-3, 1});
    engine::GameObject* overlayObject = world().CreateDormant("Overlay", nullptr);
    overlay = overlayObject->AddComponent<InGameButton>();
    auto widget = [&](const char* name) { return world().CreateDormant(name, &overlayObject->transform()); };
    overlay->shopButton = widget("ShopButton")->AddComponent<engine::Button>();
    overlay->exitButton = widget("ExitButton")->AddComponent<engine::Button>();
    overlay->moneyText = widget("MoneyText")->AddComponent<engine::Text>();
    overlay->fishText = widget("FishText")->AddComponent<engine::Text>();
    overlay->scaledText = widget("ScaledText")->AddComponent<engine::Text>();
    overlay->instructions = widget("Instructions");
    launcher->firingPoint = firingPoint;
    launcher->playerTransform = &player->transform();
    overlay->hookLauncher = launcher;
    world().Activate(std::vector<engine::GameObject*>{boat, overlayObject});
    return launcher;
  }

  // The usual set-up for a dive: inventory, stats (frame run so they are equipped), boat.
  HookLauncher* MakeDiveRig(engine::Vec2 firingAt = {0, -2}) {
    MakeInventory();
    MakeStats();
    MakeCamera();
    MakeBoat(firingAt);
    Hud();
    Frames(1);
    return launcher;
  }

  // A static obstacle box on the Obstacle layer.
  static engine::GameObject* Obstacle(engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* g = Object("Rock", position);
    g->layer = engine::LayerMask::NameToLayer("Obstacle");
    g->AddComponent<engine::BoxCollider2D>()->size = size;
    return g;
  }

  engine::LogCapture log;
  PlayerInventory* inventory = nullptr;
  PlayerStats* stats = nullptr;
  CameraManager* cameraManager = nullptr;
  engine::CameraBrain* brain = nullptr;
  engine::VirtualCamera* vcam = nullptr;
  engine::GameObject* boat = nullptr;
  engine::GameObject* player = nullptr;
  HookLauncher* launcher = nullptr;
  engine::Transform* firingPoint = nullptr;
  InGameButton* overlay = nullptr;

 private:
  std::filesystem::path previousAssets_;
};

}  // namespace deckhand::testing
