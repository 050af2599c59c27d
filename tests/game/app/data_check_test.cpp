// The data check (--check-data): every scene of the build list must have its file, but for those
// listed as not built yet, and that list cannot go stale; a sample package's folder is checked as
// the opened package and its archive must hold the same files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/data_check.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/process_reset.h"
#include "engine/core/world.h"
#include "tests/support/zip_writer.h"

namespace {

namespace fs = std::filesystem;

struct BuildListCase {
  const char* name;
  const char* buildList;
  const char* notBuiltYet;  // nullptr: no such file
  int exitCode;
  std::vector<const char*> says;  // on stdout and stderr together
  friend void PrintTo(const BuildListCase& c, std::ostream* os) { *os << c.name; }
};

// Runs the check on a small assets folder made for the test, so the results do not depend on the
// game's own data.
class DataCheckTest : public testing::TestWithParam<BuildListCase> {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable buffer; afterwards pattern holds
    // the path of the new folder.
    std::string pattern = (fs::temp_directory_path() / "deckhand-data-check-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    assets_ = pattern;
    fs::create_directories(assets_ / "scenes");
    Write("scenes/Harbour.json", R"({"objects": []})");
    engine::World::Reset();
    engine::SceneManager::Reset();
    // The cache goes before the folder changes, so nothing loaded from the earlier one is served
    // for the same relative path.
    engine::Resources::ClearCache();
    engine::Resources::SetAssetsDir(assets_);
  }
  void TearDown() override {
    engine::World::Reset();
    engine::SceneManager::Reset();
    engine::Resources::ClearCache();
    // The assets folder is a process-wide setting, so it is pointed back at the configured one
    // before the temporary folder is deleted.
    engine::Resources::SetAssetsDir(DECKHAND_ASSETS_DIR);
    fs::remove_all(assets_);
  }
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // check reads it. An existing file is replaced; its folder must exist already, since ofstream
  // does not create one.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(assets_ / rel) << text; }

  fs::path assets_;
};

TEST_P(DataCheckTest, ChecksTheBuildList) {
  const BuildListCase& c = GetParam();
  Write("scenes/build.json", c.buildList);
  if (c.notBuiltYet != nullptr) Write("scenes/not_built_yet.json", c.notBuiltYet);

  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int rc = deckhand::CheckAllData();
  // Taken before the expectations, so their messages are not captured as well. Joining the two
  // streams loses the order between them, so the snippets are looked for one by one.
  const std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, c.exitCode) << said;
  for (const char* s : c.says) EXPECT_NE(said.find(s), std::string::npos) << said << "\n  lacks: " << s;
}

// Harbour has a file and Lighthouse has none; the rows vary which list names them. Lighthouse in
// the build list alone is a fault with exit code 2, and naming it in not_built_yet.json too makes
// that 0.
const BuildListCase kBuildLists[] = {
    {"all_there", R"(["Harbour"])", nullptr, 0, {"0 faults"}},
    {"a_scene_without_its_file", R"(["Harbour", "Lighthouse"])", nullptr, 2,
     {"'Lighthouse', which has no file assets/scenes/Lighthouse.json", "1 file, 1 fault\n"}},
    {"a_scene_not_built_yet", R"(["Harbour", "Lighthouse"])", R"(["Lighthouse"])", 0,
     {"not built yet: Lighthouse", "0 faults"}},
    {"built_but_still_listed_as_not_built", R"(["Harbour"])", R"(["Harbour"])", 2, {"'Harbour' is built now"}},
    {"not_built_yet_names_a_scene_off_the_build_list", R"(["Harbour"])", R"(["Lighthouse"])", 2,
     {"'Lighthouse' is not in the build list"}},
};

INSTANTIATE_TEST_SUITE_P(BuildLists, DataCheckTest, testing::ValuesIn(kBuildLists),
                         [](const auto& info) { return std::string(info.param.name); });

// Borrows the folder set-up of a parameterised fixture for plain TEST_F tests, so there is no
// parameter and GetParam must not be called.
class DataCheckPackages : public DataCheckTest {
 protected:
  // The tests call this several times with changed files in between, so the engine is reset on
  // both sides of the run. The folder is set after the first reset, so the check looks in the
  // temporary one whatever the reset leaves.
  std::string Check(int expected) {
    engine::ResetForTests();
    engine::Resources::SetAssetsDir(assets_);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int rc = deckhand::CheckAllData();
    const std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, expected) << said;
    engine::ResetForTests();
    return said;
  }
};

TEST_F(DataCheckPackages, ChecksEachPackageAsOpenedAndItsArchiveAgainstItsFolder) {
  using deckhand::testing::Manifest;
  using deckhand::testing::WriteZip;
  const std::string scene = R"({"objects": [{"name": "Moon"}]})";
  Write("scenes/build.json", R"(["Harbour"])");
  fs::create_directories(assets_ / "packages/Sea/scenes");
  Write("packages/Sea/manifest.json", R"({"name": "Sea", "version": 1})");
  Write("packages/Sea/scenes/Sea.json", scene);
  WriteZip(assets_ / "packages/Sea.zip", {Manifest("Sea"), {"scenes/Sea.json", scene}});
  // Replaces the manifest written above: the folder's text has to match the archive's copy down to
  // the spaces, or the first check would find a difference.
  Write("packages/Sea/manifest.json", R"({"name":"Sea","version":1})");  // as the zip has it
  EXPECT_NE(Check(0).find("0 faults"), std::string::npos);

  // Changes the folder but not the archive, so one run must report two things: the unknown
  // component type and the file that differs from the zip.
  Write("packages/Sea/scenes/Sea.json", R"({"objects": [{"name": "Moon", "components": [{"type": "NoSuchPart"}]}]})");
  std::string said = Check(2);
  EXPECT_NE(said.find("packages/Sea/scenes/Sea.json"), std::string::npos) << said;
  EXPECT_NE(said.find("NoSuchPart"), std::string::npos) << said;
  EXPECT_NE(said.find("assets/packages/Sea.zip: 'scenes/Sea.json' differs"), std::string::npos) << said;

  // Puts the matching scene back first, so the extra file is the remaining difference.
  Write("packages/Sea/scenes/Sea.json", scene);
  Write("packages/Sea/scenes/Extra.json", scene);
  said = Check(2);
  EXPECT_NE(said.find("assets/packages/Sea.zip lacks 'scenes/Extra.json'"), std::string::npos) << said;
}

}  // namespace

namespace {

// The table of screens fetched when first needed: its faults, and a hold that assets/ lacks.
TEST_F(DataCheckPackages, ChecksTheDeferredScreensTableAndThatEachHoldIsThere) {
  fs::create_directories(assets_ / "settings");
  Write("scenes/build.json", R"(["Harbour"])");
  Write("scenes/Harbour.json", R"({"objects": [{"name": "Quay"}]})");
  Write("settings/content_packages.json", R"({"packages": [{"name": "Quay", "scenes": ["Harbour"],
                                                            "holds": ["scenes/Harbour.json"]}]})");
  EXPECT_NE(Check(0).find("0 faults"), std::string::npos);

  // This hold names a folder that the test did not create under the temporary assets.
  Write("settings/content_packages.json", R"({"packages": [{"name": "Quay", "holds": ["sprites/quay"]}]})");
  std::string said = Check(2);
  EXPECT_NE(said.find("content_packages.json: the package Quay holds 'sprites/quay', which is not in assets/"),
            std::string::npos) << said;

  // A hold with '..' in it could point outside assets/, so the message is expected to quote the
  // '..' itself.
  Write("settings/content_packages.json", R"({"packages": [{"name": "Quay", "holds": ["../quay"]}]})");
  said = Check(2);
  EXPECT_NE(said.find("'..'"), std::string::npos) << said;
}

}  // namespace
