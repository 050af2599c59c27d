// A kind of fish added as data alone: tests/data/new_fish holds one record (Mackerel) and its two
// pictures, laid over the real assets. A spawner given the record fills the water with it on the
// real loop, a catch adds it, and the fish table shows it with the shared body's scales; the data
// check covers the fish made of the record and names a fault in its settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/data_check.h"
#include "core/language_manager.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/host_link.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"
#include "fishing/fish_health.h"
#include "fishing/fish_movement.h"
#include "fishing/object_spawner.h"
#include "fishing/player_inventory.h"
#include "scaling/scaling_scene_manager.h"

namespace deckhand::testing {
namespace {

namespace fs = std::filesystem;

// `into` becomes `real` with `extra` laid over it: links to everything of `real`, folders that
// both have merged the same way, and copies of what only `extra` has.
void Overlay(const fs::path& real, const fs::path& extra, const fs::path& into) {
  // Makes a real folder even where the source has one, so files can be added or removed in it
  // without touching the source. Links store the path as given, so `real` must be absolute: a
  // relative target would be looked up from the link's own folder.
  fs::create_directories(into);
  for (const auto& entry : fs::directory_iterator(real)) {
    const fs::path name = entry.path().filename();
    // Linking a folder that both sides have would leave no place for the extra files, so it is
    // merged entry by entry. With records/fish on both sides, records and fish become real
    // folders, the real fish files become links, and Mackerel.json is copied in below.
    if (entry.is_directory() && fs::is_directory(extra / name)) Overlay(entry.path(), extra / name, into / name);
    else if (entry.is_directory()) fs::create_directory_symlink(entry.path(), into / name);
    else fs::create_symlink(entry.path(), into / name);
  }
  // Matters for the outermost call; the recursive calls are made for folders already known to
  // exist in `extra`.
  if (!fs::is_directory(extra)) return;
  for (const auto& entry : fs::directory_iterator(extra)) {
    // Whatever the first loop put in place stays, so a file that both sides have keeps the real
    // version. The rest is copied, not linked, which lets a test rewrite its record without
    // changing the test data.
    if (!fs::exists(into / entry.path().filename())) fs::copy(entry.path(), into / entry.path().filename(), fs::copy_options::recursive);
  }
}

// Gives each test its own merged assets folder and a world with the systems the game loop needs,
// then puts the shared engine state back. The engine is reached through static calls, so anything
// left set here would be seen by the next test in the process.
class NewFishTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetForTests();
    std::string pattern = (fs::temp_directory_path() / "deckhand-new-fish-XXXXXX").string();
    // mkdtemp creates the folder and writes its unique name over the X's in place, so root_ may be
    // taken from pattern only afterwards. If it fails, the assertion ends SetUp and the test body
    // is not run.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    Overlay(DECKHAND_ASSETS_DIR, fs::path(DECKHAND_TEST_DATA_DIR) / "new_fish", root_ / "assets");
    // Set before the steps below so that whatever they load comes from the merged folder.
    engine::Resources::SetAssetsDir(root_ / "assets");
    engine::SceneManager::Reset();
    engine::LayerMask::ReloadLayers();
    engine::Screen::SetSize(1280, 720);
    engine::HostLinkSystem::InstallInto(engine::World::Instance());
    engine::EventSystem::Install();
    engine::InstallPhysics();
    engine::InstallTweens();
    // A fixed seed makes the random draws the same on each run.
    engine::Random::Seed(3);
    LanguageManager::mLanguage = Language::English;
  }
  void TearDown() override {
    engine::ResetForTests();
    engine::Resources::SetAssetsDir(DECKHAND_ASSETS_DIR);
    engine::SceneManager::Reset();
    // The links are removed without being followed, so the real assets stay. This comes last, once
    // the engine has been reset and pointed back at the real folder.
    fs::remove_all(root_);
  }
  static void Frames(int n) {
    // Steps of a fixed sixtieth of a second, independent of real time: Frames(30) is half a second
    // of game time.
    for (int i = 0; i < n; ++i) engine::World::Instance().Frame(1.0f / 60.0f);
  }
  static std::vector<FishHealth*> Live() { return engine::World::Instance().FindObjectsOfType<FishHealth>(); }

  fs::path root_;
  // As a member it exists before SetUp and until after TearDown, so it spans the whole test.
  engine::LogCapture log;
};

TEST_F(NewFishTest, ASpawnerGivenTheRecordFillsTheWaterWithItAndTheCatchAndTableTakeIt) {
  auto* inventory = engine::World::Instance().CreateGameObject("PlayerInventory")->AddComponent<PlayerInventory>();
  // Created dormant so that the position, the collider and the spawner's settings are all in place
  // before Activate sets it going.
  engine::GameObject* area = engine::World::Instance().CreateDormant("FishSpawner", nullptr);
  area->transform().SetPosition({0, -12});
  area->AddComponent<engine::BoxCollider2D>()->size = {10, 4};
  auto* spawner = area->AddComponent<ObjectSpawner>();
  spawner->fishToSpawn = {"Records/Fish/Mackerel"};
  spawner->maximumInstance = 2;
  spawner->spawnInterval = 0.2f;
  engine::World::Instance().Activate(area);
  // Half a second holds two full intervals of 0.2 s, enough to reach the maximum of two fish.
  Frames(30);

  ASSERT_EQ(Live().size(), 2u) << "the record alone makes the fish the spawner draws";
  FishHealth* fish = Live()[0];
  EXPECT_EQ(fish->gameObject().name, "Mackerel");
  EXPECT_EQ(fish->gameObject().tag, "Fish") << "the shared swimmer's tag: the hook hits it";
  ASSERT_TRUE(fish->FishItem);
  EXPECT_EQ(fish->FishItem->fishName, "Mackerel");
  EXPECT_EQ(fish->MaxHealth, 2) << "the record's swim settings laid over the shared swimmer";
  EXPECT_FLOAT_EQ(fish->GetComponent<FishMovement>()->moveSpeed, 2.8f);
  EXPECT_FLOAT_EQ(fish->GetComponent<engine::CircleCollider2D>()->radius, 0.48f);
  auto pictures = fish->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true);
  // Exactly one picture, counting children, so the name checked next cannot belong to some other
  // sprite.
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0]->sprite.name(), "Sprites/fish/Mackerel");

  // Caught as the hook catches: its health taken to 0, the loop does the rest.
  fish->dealDamage(2);
  // dealDamage does not have to deliver the fish itself; the frames that follow may. The inventory
  // made at the start of the test is where it must arrive.
  Frames(2);
  ASSERT_EQ(inventory->unscaledFish.size(), 1u);
  EXPECT_EQ(inventory->unscaledFish[0]->fishName, "Mackerel");

  engine::SceneManager::LoadSceneNow("FishScene");
  // Gives the scene's objects some frames to start and to put the caught fish on the table.
  Frames(3);
  ScalingSceneManager* table = ScalingSceneManager::Find();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->numOfScales, 24) << "the shared body's scales";
  engine::GameObject* body = table->instantiatedFish.Get();
  ASSERT_NE(body, nullptr);
  std::string shown;
  for (auto* picture : body->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    // The shared body has other pictures too, so the one on the object named "Body" is picked out.
    // If there is none, shown stays empty and the comparison below fails.
    if (picture->gameObject().name == "Body") shown = picture->sprite.name();
  }
  EXPECT_EQ(shown, "Sprites/fish/table/Mackerel") << "the record's table picture on the shared body";
  // Covers the whole run, from spawning to the table: one error line anywhere fails the test.
  for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(NewFishTest, TheDataCheckBuildsTheFishOfEveryRecordAndNamesAFaultInItsSettings) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  // The untouched record must pass first, otherwise the fault found later could not be put down to
  // the edit.
  EXPECT_EQ(CheckAllData(), 0);
  std::string said = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
  // The leading space keeps a count such as "10 faults" from matching.
  EXPECT_NE(said.find(" 0 faults"), std::string::npos) << said;

  const fs::path record = root_ / "assets" / "records" / "fish" / "Mackerel.json";
  std::ifstream in(record);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // Eleven characters are the nine letters of moveSpeed and its two quotes. If the record lost
  // that key, find would return npos and replace would throw, failing the test instead of checking
  // an unchanged file.
  text.replace(text.find("\"moveSpeed\""), 11, "\"moveSped\"");
  // Removed first so that the write creates a new file and cannot go through a link to its target.
  // The temporary stream closes at the end of its statement, so the text is on disk before the
  // second check.
  fs::remove(record);
  std::ofstream(record) << text;
  // Loaded records are cached and shared, so without a reset the second check could be answered
  // from the first one's copy. The assets folder is set after the reset, in the same order as in
  // SetUp.
  engine::ResetForTests();
  engine::Resources::SetAssetsDir(root_ / "assets");
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(CheckAllData(), 2);
  said = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
  // The text in brackets shows that the fault came up while the fish was built from the record,
  // and the message still leads back to the record's file.
  EXPECT_NE(said.find("records/fish/Mackerel.json (its swimming fish)"), std::string::npos) << said;
  EXPECT_NE(said.find("moveSped"), std::string::npos) << said;
}

}  // namespace
}  // namespace deckhand::testing
