// Screens whose content comes in a content package when first needed, on the real loop: the game's
// own assets without the files the table in settings/content_packages.json defers (what the web
// page preloads), and the packages packed from those files beside them, as the web build packs
// them. The bonus board and the fish table wait for their package under the loading screen's bar,
// then open; a package that cannot be fetched or is refused says so and leaves the player where
// they were.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/data_error.h"
#include "engine/packages/deferred_packages.h"
#include "engine/packages/package_cache.h"
#include "engine/ui/slider.h"
#include "tests/game/host/temp_assets.h"
#include "tests/game/ui/shell_fixture.h"
#include "tests/support/zip_writer.h"
#include "ui/panels/bonus_panel.h"
#include "ui/panels/load_panel.h"
#include "ui/panels/main_panel.h"

namespace deckhand::testing {
namespace {

namespace fs = std::filesystem;

fs::path RealAssets() { return DECKHAND_ASSETS_DIR; }

std::vector<engine::DeferredPackage> RealTable() {
  return engine::ReadDeferredPackages(RealAssets() / "settings" / "content_packages.json");
}

// The result points into the caller's table, so it is valid only while that vector lives
// unchanged. An unknown name throws, which fails the test at once instead of handing on a null.
const engine::DeferredPackage& Named(const std::vector<engine::DeferredPackage>& table, const std::string& name) {
  for (const auto& p : table) {
    if (p.name == name) return p;
  }
  throw std::runtime_error("no package " + name + " in the table");
}

// The held files of a package, as archive entries under their assets/ paths.
std::vector<ZipEntry> HeldFiles(const engine::DeferredPackage& package) {
  // The manifest is not among the held files, so it is added here, ahead of them.
  std::vector<ZipEntry> entries{Manifest(package.name)};
  for (const std::string& hold : package.holds) {
    const fs::path source = RealAssets() / hold;
    std::vector<fs::path> files;
    // A hold may name a folder or a single file. A folder is walked to its full depth, and only
    // regular files are taken because the entry names already carry the folders.
    if (fs::is_directory(source)) {
      for (const auto& e : fs::recursive_directory_iterator(source)) {
        if (e.is_regular_file()) files.push_back(e.path());
      }
    } else {
      files.push_back(source);
    }
    // The entry name is the path relative to the assets folder with forward slashes, so
    // assets/ui/X.json becomes ui/X.json. DamagePackage relies on this form when it looks for a
    // prefix.
    for (const fs::path& f : files) entries.emplace_back(f.lexically_relative(RealAssets()).generic_string(), ReadBytes(f));
  }
  return entries;
}

// Each test gets a temporary folder holding assets, packages and cache. SetUp splits the real
// assets between the first two, then points the engine's shared instances at them; TearDown points
// the assets back and deletes the folder.
class DeferredScreensTest : public ShellFixture {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "deckhand-deferred-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string must be writable, and afterwards it holds
    // the real name. The name is unique, so tests running side by side do not share a folder.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // The first package: assets/ without the held files.
    fs::copy(RealAssets(), dir / "assets", fs::copy_options::recursive);
    // Packages already lying in the real assets must not come along. When there are none,
    // remove_all returns 0 and that is no error.
    fs::remove_all(dir / "assets" / "packages");
    table = RealTable();
    for (const auto& p : table) {
      // remove_all returns how many entries it deleted. Zero means the table holds a path that
      // does not exist, or one that an earlier hold has already taken away.
      for (const std::string& hold : p.holds) ASSERT_TRUE(fs::remove_all(dir / "assets" / hold) > 0) << hold;
    }
    fs::create_directories(dir / "packages");
    // The archives are packed from the real assets, since the copy has just lost these files.
    for (const auto& p : table) WriteZip(dir / "packages" / (p.name + ".zip"), HeldFiles(p));

    // The shared fixture sets up first and the folders are pointed afterwards, so the ones chosen
    // here are in force when the first frame runs.
    ShellFixture::SetUp();
    UseTheFirstPackage();
    Frame();
  }
  void TearDown() override {
    ShellFixture::TearDown();
    // The assets folder is a global setting, so it goes back to the real one before the copy it
    // points to is deleted.
    engine::Resources::SetAssetsDir(DECKHAND_ASSETS_DIR);
    engine::SceneManager::Reset();
    std::error_code ec;
    // With an error code, a failed deletion does not throw out of TearDown.
    fs::remove_all(dir, ec);
  }
  // What a run on the page starts from: the first package's assets, packages fetched from beside it.
  void UseTheFirstPackage() {
    engine::Resources::SetAssetsDir(dir / "assets");
    engine::SceneManager::Reset();
    // The slash at the end is needed because the archive name is joined straight onto the source.
    engine::DeferredPackages::Instance().SetSource((dir / "packages").string() + "/");
    // The cache lies in the test's own folder, so it starts empty, yet it outlasts a second run
    // started within the same test.
    engine::PackageCache::Instance().SetFolder(dir / "cache");
  }

  // The condition is checked before each frame and once more after the last, so one that already
  // holds costs no frame. The pause lets real time pass too, at least 0.24 seconds over 1200
  // frames, for any work that does not run on simulated time.
  static bool RunUntil(const std::function<bool()>& done, int frames = 1200) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Frame();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  static bool SceneIs(const std::string& name) { return engine::SceneManager::GetActiveScene().name == name; }
  // A panel that exists but is inactive, or sits under an inactive parent, counts as not shown.
  // Tests that need it gone altogether compare FindPanel with null instead.
  static bool Shown(const std::string& panel) {
    BasePanel* p = ui().FindPanel(panel);
    return p && p->gameObject().activeInHierarchy();
  }
  // The result is null both when there is no such panel and when it has another type, so callers
  // test it before use.
  static LoadPanel* Loading() { return dynamic_cast<LoadPanel*>(ui().FindPanel("LoadPanel")); }

  void OpenMenu() {
    engine::SceneManager::LoadSceneNow("MainScene");
    ASSERT_TRUE(RunUntil([] { return Shown("MainPanel"); }));
    Seconds(1);  // the menu's buttons pop in
  }
  void TapBonus() {
    auto* menu = dynamic_cast<MainPanel*>(ui().FindPanel("MainPanel"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->bonusBtn);
    Tap(*menu->bonusBtn);
  }
  // Breaks the package's first held scene or panel: a component type the game does not have.
  void DamagePackage(const std::string& name) {
    // HeldFiles reads the contents into memory, so the damage goes into the new archive and the
    // real assets stay as they are.
    std::vector<ZipEntry> entries = HeldFiles(Named(table, name));
    for (ZipEntry& e : entries) {
      if (e.name.rfind("ui/", 0) == 0 || e.name.rfind("scenes/", 0) == 0) {
        // The text has both an object list, as a scene does, and components at the top, as a panel
        // does, so the unknown type is met whichever way the entry is read.
        e.data = R"({"name": "Broken", "objects": [{"name": "X", "components": [{"type": "NoSuchComponent"}]}],
                     "components": [{"type": "NoSuchComponent"}]})";
        // One broken entry is enough. The manifest and the archive itself stay sound, so the
        // refusal must come from the data inside.
        break;
      }
    }
    WriteZip(dir / "packages" / (name + ".zip"), entries);
  }

  fs::path dir;
  std::vector<engine::DeferredPackage> table;
};

TEST(DeferredPackageTable, TheGamesTableNamesTheFishTableAndTheBonusBoardAndEveryHoldIsInAssets) {
  const auto table = RealTable();
  const auto& fish = Named(table, "FishTable");
  const auto& bonus = Named(table, "BonusScreens");
  // Comparing the whole list also fails if a second scene is added to the package.
  EXPECT_EQ(fish.scenes, std::vector<std::string>{"FishScene"});
  EXPECT_EQ(bonus.panels, std::vector<std::string>{"BonusPanel"});
  for (const auto& p : table) {
    EXPECT_TRUE(p.digest.empty()) << "the web build adds the digest to its own copy";
    for (const std::string& hold : p.holds) EXPECT_TRUE(fs::exists(RealAssets() / hold)) << p.name << ": " << hold;
  }
}

TEST(DeferredPackageTable, FaultsAreRefusedNamingThem) {
  struct Case {
    const char* text;
    const char* says;
  };
  // Each text is paired with a part of the message it must cause. The faults between two packages,
  // a name used twice and a panel in both, use different holds so that a shared hold cannot be the
  // reason.
  const Case cases[] = {
      {R"({"packages": [{"name": "A", "holds": ["sprites/a"], "colour": 1}]})", "\"colour\", which is not one"},
      {R"({"packages": [{"name": "A b", "holds": ["sprites/a"]}]})", "\"name\" must be"},
      {R"({"packages": [{"holds": ["sprites/a"]}]})", "has no \"name\""},
      {R"({"packages": [{"name": "A", "holds": []}]})", "holds nothing"},
      {R"({"packages": [{"name": "A", "holds": ["../secrets"]}]})", "'..'"},
      {R"({"packages": [{"name": "A", "holds": ["/etc/passwd"]}]})", "absolute path"},
      {R"({"packages": [{"name": "A", "holds": ["settings/layers.json"]}]})", "not below a resource folder"},
      {R"({"packages": [{"name": "A", "holds": ["sprites/a"]}, {"name": "A", "holds": ["sprites/b"]}]})", "used twice"},
      {R"({"packages": [{"name": "A", "panels": ["P"], "holds": ["sprites/a"]},
                        {"name": "B", "panels": ["P"], "holds": ["sprites/b"]}]})", "more than one package"},
      {R"({"packages": [{"name": "A", "scenes": "FishScene", "holds": ["sprites/a"]}]})", "is not a list"},
      {R"({"packages": [{"name": "A", "holds": ["sprites/a"], "digest": "XYZ"}]})", "hexadecimal"},
      {R"({"packs": []})", "expected { \"packages\""},
  };
  TempAssets assets;
  for (const Case& c : cases) {
    assets.Write("settings/content_packages.json", c.text);
    // Every round rewrites the same path, so anything cached from the round before must be
    // dropped.
    engine::Resources::ClearCache();
    try {
      engine::ReadDeferredPackages(assets.dir() / "settings" / "content_packages.json");
      // This records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const engine::DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("content_packages.json"), std::string::npos) << e.what();
    }
  }
}

TEST(DeferredPackageTable, OnTheDesktopNothingWaitsAndAPathIsTheSourceWithTheArchiveName) {
  // The instance is shared by the whole process, so a source or an open package left by an earlier
  // test is cleared first.
  engine::DeferredPackages::Reset();
  engine::Resources::SetAssetsDir(DECKHAND_ASSETS_DIR);
  auto& deferred = engine::DeferredPackages::Instance();
  EXPECT_EQ(deferred.source(), "");
  // The table does defer this scene, but with an empty source nothing is reported as needed.
  EXPECT_EQ(deferred.NeededForScene("FishScene"), nullptr);
  EXPECT_EQ(deferred.NeededForPanel("BonusPanel"), nullptr);

  engine::DeferredPackage p;
  // This package is made by hand only to ask for its path. The lookups by scene and panel use the
  // table in the real assets.
  p.name = "FishTable";
  p.scenes = {"FishScene"};
  p.holds = {"sprites/fish/table"};
  p.digest = "00ff";
  deferred.SetSource("http://example.test/game/packages/");
  EXPECT_EQ(deferred.PathOf(p), "http://example.test/game/packages/FishTable.zip?v=00ff");
  deferred.SetSource("/srv/packages/");
  EXPECT_EQ(deferred.PathOf(p), "/srv/packages/FishTable.zip") << "a file's name takes no query";
  ASSERT_NE(deferred.NeededForScene("FishScene"), nullptr);
  // Opening goes by package name, so the fish scene stops waiting while the bonus panel still
  // needs its own package.
  deferred.MarkOpen("FishTable");
  EXPECT_EQ(deferred.NeededForScene("FishScene"), nullptr);
  EXPECT_NE(deferred.NeededForPanel("BonusPanel"), nullptr);
  engine::DeferredPackages::Reset();
}

TEST_F(DeferredScreensTest, TheBonusBoardWaitsForItsPackageUnderTheLoadingBarThenOpensAndLaterAtOnce) {
  OpenMenu();
  TapBonus();
  EXPECT_TRUE(Shown("LoadPanel"));
  EXPECT_FALSE(Shown("BonusPanel"));
  ASSERT_TRUE(RunUntil([] { return Shown("BonusPanel"); }));
  EXPECT_TRUE(log.Contains("package 'BonusScreens' (version 1) opened from '"));
  // The loading screen may outlast the first frame that shows the board, so its going is waited
  // for separately.
  EXPECT_TRUE(RunUntil([] { return ui().FindPanel("LoadPanel") == nullptr; })) << "the loading screen goes";
  EXPECT_TRUE(Shown("MainPanel"));

  auto* board = dynamic_cast<BonusPanel*>(ui().FindPanel("BonusPanel"));
  ASSERT_NE(board, nullptr);
  // The board's own screens come in the same package.
  Seconds(1);  // the board's buttons pop in
  Tap(*board->drawBtn);
  ASSERT_TRUE(RunUntil([] { return Shown("DrawPanel"); }));
  ui().HidePanelNamed("DrawPanel");
  ASSERT_TRUE(RunUntil([] { return Shown("BonusPanel") && !Shown("DrawPanel"); }));
  Tap(*board->closeBtn);
  ASSERT_TRUE(RunUntil([] { return !Shown("BonusPanel"); }));
  // The number of lines so far marks where the second opening begins. No line after it may mention
  // a package, which shows that nothing is fetched or opened twice.
  const std::size_t lines = log.Lines().size();
  TapBonus();
  EXPECT_TRUE(Shown("BonusPanel")) << "open now: it opens at once";
  EXPECT_EQ(ui().FindPanel("LoadPanel"), nullptr);
  for (std::size_t i = lines; i < log.Lines().size(); ++i) EXPECT_EQ(log.Lines()[i].text.find("package"), std::string::npos);
}

TEST_F(DeferredScreensTest, TheFishTableWaitsForItsPackageWhileTheBarFillsThenLoads) {
  engine::SceneManager::LoadSceneNow("GameScene");
  Frame();
  // The test asks only for the loading scene, which has to move on to FishScene by itself once the
  // package is open.
  engine::SceneManager::LoadScene("LoadFishScene");
  ASSERT_TRUE(RunUntil([] { return SceneIs("LoadFishScene") && Loading(); }));
  float highest = 0;
  ASSERT_TRUE(RunUntil([&] {
    // The panel is looked up again on each check because it goes away with its scene. The highest
    // value is kept for the same reason: by the time the wait ends there may be no bar left to
    // read.
    if (LoadPanel* p = Loading(); p && p->slider) highest = std::max(highest, p->slider->value());
    return SceneIs("FishScene");
  }));
  EXPECT_GT(highest, 0.5f);
  EXPECT_TRUE(log.Contains("package 'FishTable' (version 1) opened from '"));
  ASSERT_TRUE(RunUntil([] { return Shown("FishPanel"); }));
  EXPECT_NE(engine::World::Instance().Find("TableTop"), nullptr);
}

TEST_F(DeferredScreensTest, ANewRunTakesAnOpenedPackageFromTheCache) {
  OpenMenu();
  TapBonus();
  ASSERT_TRUE(RunUntil([] { return Shown("BonusPanel"); }));
  // A new run: nothing open, the same cache and source.
  ShellFixture::Clean();
  // This calls the shared fixture's SetUp, not this class's own, which would make a new folder and
  // so start with an empty cache.
  ShellFixture::SetUp();
  UseTheFirstPackage();
  OpenMenu();
  TapBonus();
  ASSERT_TRUE(RunUntil([] { return Shown("BonusPanel"); }));
  // The first run logs a quoted path after "opened from", so this wording can only come from the
  // second.
  EXPECT_TRUE(log.Contains("package 'BonusScreens' (version 1) opened from the cache"));
}

// A package not there, or one whose data the game refuses: the loading screen says so, then the
// player is back where they were and plays on; the screen stays closed and nothing is kept.
struct FailureCase {
  const char* name;
  bool damaged;  // else missing
  const char* logged;
};

class DeferredFailureTest : public DeferredScreensTest, public ::testing::WithParamInterface<FailureCase> {
 protected:
  // SetUp has already written a good archive, so this must run before the game asks for the
  // package.
  void Break(const std::string& package) {
    if (GetParam().damaged) {
      DamagePackage(package);
    } else {
      fs::remove(dir / "packages" / (package + ".zip"));
    }
  }
  // The caller passes the place the player should return to as a condition: the menu panel for the
  // bonus board, the boat scene for the fish table.
  void ExpectTheFailureLineThenBack(const std::function<bool()>& back) {
    ASSERT_TRUE(RunUntil([] {
      LoadPanel* p = Loading();
      return p && p->loadText && p->loadText->text == "A content package could not be opened";
    }));
    EXPECT_TRUE(log.Contains(GetParam().logged));
    // The message stays up for a fixed simulated time, and the extra half second carries the loop
    // past its end.
    Seconds(LoadPanel::kFailureSeconds + 0.5f);
    ASSERT_TRUE(RunUntil(back));
    EXPECT_TRUE(RunUntil([] { return ui().FindPanel("LoadPanel") == nullptr; }));
  }
};

TEST_P(DeferredFailureTest, TheBonusBoardStaysClosedAndTheMenuPlaysOn) {
  Break("BonusScreens");
  OpenMenu();
  TapBonus();
  ExpectTheFailureLineThenBack([] { return Shown("MainPanel"); });
  EXPECT_FALSE(Shown("BonusPanel"));
  EXPECT_TRUE(SceneIs("MainScene"));
  // A failed package must not be marked open, or the next tap would try to show a panel whose
  // files are not there.
  EXPECT_NE(engine::DeferredPackages::Instance().NeededForPanel("BonusPanel"), nullptr) << "asked for again next time";
  // The first package lacks this file, so finding it here would mean the refused archive was still
  // being searched.
  EXPECT_FALSE(engine::Resources::FileFor("UI/BonusPanel", {".json"})) << "nothing of a refused package stays open";
}

TEST_P(DeferredFailureTest, TheFishTableTripGoesBackToTheBoat) {
  Break("FishTable");
  engine::SceneManager::LoadSceneNow("GameScene");
  Frame();
  engine::SceneManager::LoadScene("LoadFishScene");
  ExpectTheFailureLineThenBack([] { return SceneIs("GameScene"); });
  EXPECT_FALSE(engine::Resources::FileFor("Scenes/FishScene", {".json"}));
  // One more second shows that the return is final and no late load carries the player on to the
  // fish scene.
  Seconds(1);
  EXPECT_TRUE(SceneIs("GameScene"));
}

// The two cases fail at different stages, the first when the archive is read and the second when
// its contents are checked, and the logged text tells them apart.
INSTANTIATE_TEST_SUITE_P(Packages, DeferredFailureTest,
                         ::testing::Values(FailureCase{"Missing", false, "cannot be read"},
                                           FailureCase{"Refused", true, "refused: "}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deckhand::testing
