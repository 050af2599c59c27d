// The gameplay components' settings tables: run-time state is refused in data but read by the
// runner and dump; values that cannot be right stop the load naming file, object and setting;
// and the data check reports such a value like any other data fault.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "app/data_check.h"
#include "app/game_probe.h"
#include "engine/core/data_error.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "fishing/hook_launcher.h"
#include "fishing/hook_movement.h"
#include "fishing_fixture.h"

namespace {

// Feeds wrong component settings to the asset loader and checks the wording of the DataError that
// comes back. Each BadSetting holds one component entry as JSON text; the parameterised test wraps
// it in a template under temporary assets, has Resources::Check load it, and searches the message
// for the expected pieces. The later tests come from other sides: one sets a run-time field on a
// live component and reads it back through GameProbe, the other runs the whole data check over a
// faulty scene and reads its status and stderr.
struct BadSetting {
  const char* name;
  friend void PrintTo(const BadSetting& c, std::ostream* os) { *os << c.name; }  // not its raw bytes
  const char* component;  // the component entry, JSON
  // Each piece must occur somewhere in the message; their order is not checked.
  std::vector<std::string> expected;
};

class GameplaySettings : public deckhand::testing::FishingFixture, public ::testing::WithParamInterface<BadSetting> {};

TEST_P(GameplaySettings, StopTheTemplateNamingFileObjectAndSetting) {
  UseTempAssets({"sprites"});
  // The entry sits on a child object, so the expected 'Root/Part' proves that the message gives
  // the full path and not just the object's own name.
  WriteAsset("prefabs/Bad.json", std::string(R"({"name": "Root", "children": [{"name": "Part", "components": [)") +
                                     GetParam().component + "]}]}");
  try {
    engine::Resources::Check("Prefabs/Bad");
    // FAIL returns from the test, so a load that goes through ends here. An exception of another
    // type is not caught below and fails the test as well.
    FAIL() << "loaded";
  } catch (const engine::DataError& e) {
    std::string m = e.what();
    for (const std::string& part : std::vector<std::string>{"prefabs/Bad.json", "object 'Root/Part'"}) {
      EXPECT_NE(m.find(part), std::string::npos) << m << "\nlacks: " << part;
    }
    for (const std::string& part : GetParam().expected) EXPECT_NE(m.find(part), std::string::npos) << m << "\nlacks: " << part;
  }
}

// Several numbers sit right on the edge: 0 where the rule is "above 0" or "at least 1", and id 3
// where the range ends at 2. FishWithoutKind leaves FishItem out to get "missing", while
// HealthAtStart writes it as null so that the complaint is about currentHealth. The last argument
// turns the name field into the test's name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Components, GameplaySettings,
    ::testing::Values(
        BadSetting{"HookRetracting", R"({"type": "HookMovement", "isRetracting": true})",
                   {"HookMovement.isRetracting", "run-time state", "data cannot set it"}},
        BadSetting{"HookDirection", R"({"type": "HookMovement", "moveDirection": [0, 1]})",
                   {"HookMovement.moveDirection", "run-time state"}},
        BadSetting{"LauncherState", R"({"type": "HookLauncher", "launcherState": "Idle"})",
                   {"HookLauncher.launcherState", "run-time state", "setLauncherState"}},
        BadSetting{"LauncherSecondName", R"({"type": "HookLauncher", "currentState": "Idle"})",
                   {"HookLauncher.currentState", "unknown setting"}},
        BadSetting{"NegativeHookSpeed", R"({"type": "HookMovement", "moveSpeed": -1})",
                   {"HookMovement.moveSpeed", "must be at least 0, got -1", "units per second"}},
        BadSetting{"NoRoomForFish", R"({"type": "PlayerInventory", "maxFishInInventory": 0})",
                   {"PlayerInventory.maxFishInInventory", "at least 1"}},
        BadSetting{"NoFootstepPeriod", R"({"type": "PlayerMovement", "walkIntervalSpeed": 0})",
                   {"PlayerMovement.walkIntervalSpeed", "above 0", "seconds"}},
        BadSetting{"FlatCamera", R"({"type": "CameraManager", "defaultCameraZoom": 0})",
                   {"CameraManager.defaultCameraZoom", "above 0"}},
        BadSetting{"UntaggedTarget", R"({"type": "HookAttacking", "targetTag": ""})",
                   {"HookAttacking.targetTag", "must not be empty"}},
        BadSetting{"SpawnsNothingThere", R"({"type": "ObjectSpawner", "objectsToSpawn": ["Prefabs/Nope"]})",
                   {"ObjectSpawner.objectsToSpawn", "no template 'Prefabs/Nope'"}},
        BadSetting{"FishWithoutKind", R"({"type": "FishHealth", "MaxHealth": 3})", {"FishHealth.FishItem", "missing"}},
        BadSetting{"HealthAtStart", R"({"type": "FishHealth", "FishItem": null, "currentHealth": 3})",
                   {"FishHealth.currentHealth", "run-time state"}},
        BadSetting{"NoSuchShopRow", R"({"type": "UpgradeButton", "id": 3})", {"UpgradeButton.id", "between 0 and 2"}}),
    [](const ::testing::TestParamInfo<BadSetting>& info) { return std::string(info.param.name); });

class RunTimeState : public deckhand::testing::FishingFixture {};

TEST_F(RunTimeState, IsReadByTheRunnerAndInTheDump) {
  engine::GameObject* hook = engine::World::Instance().CreateGameObject("Hook");
  auto* movement = hook->AddComponent<deckhand::HookMovement>();
  // Set directly on the component, the way running code does it; the same field is refused when it
  // comes from JSON.
  movement->isRetracting = true;
  std::string text;
  std::optional<double> number;
  std::string why;
  // The value comes back through text, and why is printed if the read fails.
  ASSERT_TRUE(deckhand::GameProbe::ReadSetting("HookMovement", "isRetracting", text, number, why)) << why;
  EXPECT_EQ(text, "true");

  nlohmann::json dump = deckhand::GameProbe::Dump();
  ASSERT_TRUE(dump.contains("state")) << dump.dump();
  // The dump is keyed by component type, then by field, and holds a JSON boolean here where
  // ReadSetting gives the text "true".
  EXPECT_EQ(dump["state"]["HookMovement"]["isRetracting"], true) << dump["state"].dump();
  EXPECT_FALSE(dump["state"]["HookMovement"].contains("moveSpeed")) << "tunables are data, not state";
}

TEST_F(RunTimeState, TheDataCheckReportsAValueThatCannotBeRight) {
  UseTempAssets({"sprites"});
  // The scene has to be listed in build.json as well as written.
  WriteAsset("scenes/build.json", R"(["Deck"])");
  WriteAsset("scenes/Deck.json",
             R"({"objects": [{"name": "Catch", "components": [{"type": "PlayerInventory", "maxFishInInventory": 0}]}]})");
  ::testing::internal::CaptureStderr();
  int status = deckhand::CheckAllData();
  std::string report = ::testing::internal::GetCapturedStderr();
  // Status 2 stands for faults found; a run without faults gives 0, as the new fish test expects.
  EXPECT_EQ(status, 2);
  EXPECT_NE(report.find("Deck.json"), std::string::npos) << report;
  EXPECT_NE(report.find("PlayerInventory.maxFishInInventory"), std::string::npos) << report;
  EXPECT_NE(report.find("at least 1"), std::string::npos) << report;
}

}  // namespace
