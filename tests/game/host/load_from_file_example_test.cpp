// The content package loading scene on the real frame loop: the host's paths, the packages opened
// in order (an empty path skipped), one fill routine per package, the target scene loaded from a
// package, a failure stopping the loading where it happens, and a second run from the cache, for
// local files and for packages downloaded from a loopback HTTP server.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object_builder.h"
#include "engine/core/resources.h"
#include "engine/packages/package_cache.h"
#include "engine/packages/package_content.h"
#include "engine/ui/image.h"
#include "host/load_from_file_example.h"
#include "host_fixture.h"
#include "temp_assets.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/zip_writer.h"

using namespace deckhand;
using deckhand::testing::HostFixture;
using deckhand::testing::Manifest;
using deckhand::testing::ReadBytes;
using deckhand::testing::TempAssets;
using deckhand::testing::WriteBytes;
using deckhand::testing::WriteZip;
using deckhand::testing::ZipEntry;
namespace fs = std::filesystem;

namespace {

// The build list written by SetUp names the scene Loader alone, so PkgScene can be loaded only
// once a package has brought it. The two references are object paths from the root, and the
// picture starts at 0 so that later fill values come from the fill routines.
constexpr const char* kLoaderScene = R"({"objects":[
  {"name":"Canvas","components":[{"type":"RectTransform"},{"type":"Canvas"}],"children":[
    {"name":"Fill","components":[{"type":"RectTransform"},
      {"type":"Image","imageType":"Filled","fillMethod":"Horizontal","fillAmount":0}]},
    {"name":"Line","components":[{"type":"RectTransform"},{"type":"Text","text":"Opening"}]}]},
  {"name":"Loader","components":[{"type":"LoadFromFileExample","sceneName":"PkgScene","LodingImage":"Canvas/Fill",
    "LoadText":"Canvas/Line"}]}
]})";

// A test writes its packages, answers the loader's path request, runs frames until a scene or a
// log line appears, then checks the log, the open folders and the cache. The temporary folder
// belongs to the fixture object, so it outlasts a TearDown and SetUp called by hand inside one
// test.
class PackageLoaderTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    assets.Write("scenes/build.json", R"(["Loader"])");
    assets.Write("scenes/Loader.json", kLoaderScene);
    fs::create_directories(assets.dir() / "packages");
    std::error_code ec;
    // Some tests call SetUp again for each case on the same folder. Without this removal pkgA
    // would still be unpacked from the case before, and the cache checks would see old entries.
    fs::remove_all(assets.dir() / "cache", ec);
    engine::PackageCache::Instance().SetFolder(assets.dir() / "cache");
  }

  // A package file holding `entries` and a manifest; returns its path.
  std::string Package(const std::string& name, std::vector<ZipEntry> entries) {
    // The list is taken by value, so adding the manifest at its front leaves the caller's entries
    // as they were.
    entries.insert(entries.begin(), Manifest(name));
    const fs::path file = assets.dir() / "packages" / (name + ".zip");
    WriteZip(file, entries);
    return file.string();
  }
  static ZipEntry TargetScene() { return {"scenes/PkgScene.json", R"({"objects":[{"name":"FromPackage"}]})"}; }

  // Opens the loading scene and answers its path request with `paths`.
  void Answer(const std::vector<std::string>& paths) {
    // The frame after the scene load lets the loader send its request before the check. A failed
    // assertion here ends only this helper, so the calling test goes on and fails at its own wait.
    engine::SceneManager::LoadSceneNow("Loader");
    Frame();
    ASSERT_TRUE(WasSent("onAbPath", ""));
    Deliver("callAbPath", nlohmann::json(paths).dump());
  }
  // Runs frames of 1/60 s until `done`; unpacking runs on a worker, so frames are paced a little.
  static bool RunUntil(const std::function<bool()>& done, int frames = 3000) {
    // The condition is tested before each frame and once more after the last, so a result produced
    // by the final frame still counts. The default of 3000 frames is 50 s of game time.
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  static bool SceneIs(const std::string& name) { return engine::SceneManager::GetActiveScene().name == name; }
  // Null once the loader's scene has been replaced, so callers check it before reading the fill.
  engine::Image* Picture() {
    auto* loader = engine::World::Instance().FindObjectOfType<LoadFromFileExample>();
    return loader ? loader->LodingImage.Get() : nullptr;
  }
  // Where the first line containing `text` was logged, or -1.
  int LineOf(const std::string& text) const {
    // The index serves as a time stamp: comparing two results tells which text was logged first.
    const auto& lines = log.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }
  std::vector<std::string> CachedKeys() const {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code a missing folder gives an empty list instead of an exception. Only
    // packages with an entry for version 1 count, and names are cut to five characters, so "pkgA."
    // is compared without the rest of its key; this suits four-letter package names.
    for (auto& e : fs::directory_iterator(assets.dir() / "cache/packages", ec)) {
      if (fs::exists(e.path() / "1")) out.push_back(e.path().filename().string().substr(0, 5));
    }
    // Directory order is unspecified, so the names are sorted before they are compared with a
    // fixed list.
    std::sort(out.begin(), out.end());
    return out;
  }

  TempAssets assets;
};

TEST_F(PackageLoaderTest, OpensEachPackageSkipsAnEmptyPathThenLoadsTheSceneFromAPackage) {
  const std::string a = Package("pkgA", {{"prefabs/FromA.json", R"({"name":"FromA"})"}});
  const std::string b = Package("pkgB", {TargetScene()});
  EXPECT_FALSE(engine::SceneManager::Exists("PkgScene"));
  // Only the last package holds the target scene, so reaching it shows that the loading went on
  // past the empty path.
  Answer({a, "", b});
  ASSERT_TRUE(RunUntil([] { return SceneIs("PkgScene"); }));

  EXPECT_TRUE(log.Contains("加载AB包"));
  // Each progress text is count, total and share. The total is 3 because the empty path is counted
  // too. The search matches a beginning, so 2/3 is found as "0.66" whether or not more digits
  // follow, but not if it were rounded to 0.67.
  const int one = LineOf("1 3 0.33"), two = LineOf("2 3 0.66"), three = LineOf("3 3 1"), done = LineOf("AB包加载完成");
  // A text that was not logged gives -1. With the first index at least 0 and each later one
  // greater, the chain of comparisons also proves that all four lines exist.
  ASSERT_GE(one, 0);
  EXPECT_LT(one, two);
  EXPECT_LT(two, three) << "three fill routines, the empty path's included";
  EXPECT_LT(three, done);
  EXPECT_EQ(log.Count("AB包加载完成"), 1);
  EXPECT_EQ(engine::Resources::PackageFolders().size(), 2u);
  // The lookup name has no extension and a capital P, while the archive entry is
  // prefabs/FromA.json.
  EXPECT_TRUE(engine::Resources::Exists("Prefabs/FromA")) << "the first package's files resolve too";
  EXPECT_NE(engine::World::Instance().Find("FromPackage"), nullptr);
  EXPECT_EQ(CachedKeys(), (std::vector<std::string>{"pkgA.", "pkgB."}));
}

TEST_F(PackageLoaderTest, AFailingSecondPackageStopsTheLoadingThere) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> second;  // given a name of its own
  };
  // The functions only describe how to make each second package. They run inside the loop after
  // SetUp, so their files land in the folder of the case being run.
  const std::vector<Case> cases = {
      {"damaged",
       [&](const std::string& name) {
         const fs::path bad = assets.dir() / "packages" / (name + ".zip");
         WriteZip(bad, {Manifest(name), {"scenes/X.json", std::string(4000, 'x'), std::nullopt, true}});
         std::string bytes = ReadBytes(bad);
         // The run of x can be found in the raw file only because this entry lies there
         // uncompressed. Changing its eighth byte keeps every size and offset, so the archive
         // still looks whole and only the entry's checksum disagrees.
         bytes[bytes.find(std::string(64, 'x')) + 7] = 'y';
         WriteBytes(bad, bytes);
         return bad.string();
       }},
      {"hostile",
       [&](const std::string& name) { return Package(name, {{"scenes/X.json", "{}"}, {"../../outside.json", "{}"}}); }},
      {"truncated",
       [&](const std::string& name) {
         const std::string p = Package(name, {{"scenes/X.json", "{}"}});
         // A zip archive keeps its directory at the end, so the first 40 bytes alone have lost it.
         WriteBytes(p, ReadBytes(p).substr(0, 40));
         return p;
       }},
      {"missing", [&](const std::string& name) { return (assets.dir() / "packages" / (name + ".zip")).string(); }},
      // Archives that pass every archive check, with data the loader refuses: found before use.
      {"out_of_range",
       [&](const std::string& name) {
         // 1e308 is valid JSON and fits a double, but is far above the largest float, about
         // 3.4e38.
         return Package(name, {{"scenes/X.json", R"({"objects":[{"name":"A","position":[1e308,0]}]})"}});
       }},
      {"unknown_component",
       [&](const std::string& name) {
         return Package(name, {{"scenes/X.json", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})"}});
       }},
      {"bad_template",
       [&](const std::string& name) {
         return Package(name, {{"ui/Panel.json", R"({"name":"P","components":[{"type":"Image","color":7}]})"}});
       }},
      {"syntax_error", [&](const std::string& name) { return Package(name, {{"scenes/X.json", "{\"objects\":[}"}}); }},
      {"nested_20000_deep",
       [&](const std::string& name) {
         std::string deep;
         // The brackets balance, so this is valid JSON whose only trouble is depth: each round
         // adds an object and an array, 40,000 levels in all, which would cost a recursive reader
         // stack at every level.
         for (int i = 0; i < 20000; ++i) deep += "{\"children\":[";
         for (int i = 0; i < 20000; ++i) deep += "]}";
         return Package(name, {{"scenes/X.json", "{\"objects\":[" + deep + "]}"}});
       }},
      {"data_file_over_its_cap",
       [&](const std::string& name) {
         // The filler alone is as long as the cap, so the text around it puts the file just over.
         // Apart from its size it is a valid, empty scene.
         const std::string big(engine::kMaxPackageDataFileBytes, 'x');
         return Package(name, {{"scenes/X.json", R"({"comment":")" + big + R"(","objects":[]})"}});
       }},
      {"too_many_objects",
       [&](const std::string& name) {
         // One object stands before the loop, so the total is the limit plus one: with a limit of
         // 3 the scene would hold 4.
         std::string many = "{\"objects\":[{}";
         for (std::size_t i = 0; i < engine::ObjectBuilder::kMaxObjects; ++i) many += ",{}";
         return Package(name, {{"scenes/X.json", many + "]}"}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first pass ends the SetUp that the test framework ran, and the framework's own TearDown
    // ends the last one made here, so the calls stay paired.
    TearDown();
    SetUp();
    const std::string first = Package("pkgA", {{"prefabs/FromA.json", R"({"name":"FromA"})"}});
    const std::string second = c.second(std::string("bad") + c.name);
    // The third package holds the target scene, so a loading that went on after the failure would
    // show as a scene change.
    const std::string third = Package("pkgC", {TargetScene()});
    Answer({first, second, third});
    ASSERT_TRUE(RunUntil([&] { return LineOf("package '" + second + "' ") >= 0; }));
    // The fill is noted when the error appears and compared after 120 more frames, two seconds in
    // which any loading still going on would show itself.
    const float fill = Picture() ? Picture()->fillAmount : -1;
    Frame(120);

    EXPECT_TRUE(SceneIs("Loader"));
    EXPECT_EQ(log.Count("package '" + second + "' "), 1) << "one error line";
    EXPECT_EQ(log.Lines()[static_cast<std::size_t>(LineOf("package '" + second + "' "))].level, engine::LogLevel::Error);
    EXPECT_EQ(LineOf("AB包加载完成"), -1);
    EXPECT_EQ(LineOf("3 3 1"), -1) << "the third is never reached";
    EXPECT_EQ(engine::Resources::PackageFolders().size(), 1u) << "the first stays open, the failed one opens nothing";
    EXPECT_TRUE(engine::Resources::Exists("Prefabs/FromA"));
    EXPECT_FALSE(engine::Resources::Exists("Scenes/X"));
    EXPECT_EQ(CachedKeys(), (std::vector<std::string>{"pkgA."})) << "nothing of the failed one is cached";
    ASSERT_NE(Picture(), nullptr);
    // The first routine stops a step past 1/3, below 0.4, so a fill above 0.5 can come only from
    // the second, whose share is 2/3.
    EXPECT_GT(Picture()->fillAmount, 0.5f) << "the second package's routine ran to its share";
    EXPECT_GE(Picture()->fillAmount, fill);
    auto* loader = engine::World::Instance().FindObjectOfType<LoadFromFileExample>();
    ASSERT_TRUE(loader && loader->LoadText);
    EXPECT_EQ(loader->LoadText->text, "A content package could not be opened") << "the scene shows the failure";
  }
}

TEST_F(PackageLoaderTest, FourPackagesRunFourFillRoutinesToTheirShares) {
  std::vector<std::string> paths;
  for (const char* name : {"pkg1", "pkg2", "pkg3"}) paths.push_back(Package(name, {{"prefabs/P.json", "{\"name\":\"P\"}"}}));
  paths.push_back(Package("pkg4", {TargetScene()}));
  Answer(paths);
  ASSERT_TRUE(RunUntil([] { return SceneIs("PkgScene"); }));
  // Starting at -1 makes a missing first line fail too, since its index would be -1 and not
  // greater.
  int previous = -1;
  for (const char* line : {"1 4 0.25", "2 4 0.5", "3 4 0.75", "4 4 1"}) {
    const int at = LineOf(line);
    EXPECT_GT(at, previous) << line;
    previous = at;
  }
}

TEST_F(PackageLoaderTest, EachFillRoutineStopsOnceItPassesItsShare) {
  engine::SceneManager::LoadSceneNow("Loader");
  Frame();
  auto* loader = engine::World::Instance().FindObjectOfType<LoadFromFileExample>();
  ASSERT_NE(loader, nullptr);
  struct Case {
    int count, total;
  };
  for (Case c : {Case{1, 4}, Case{3, 4}, Case{4, 4}, Case{1, 3}}) {
    SCOPED_TRACE(std::to_string(c.count) + " of " + std::to_string(c.total));
    Picture()->fillAmount = 0;
    // The routine is started directly, without packages, so the fill can be followed frame by
    // frame for a chosen count and total.
    loader->StartCoroutine(loader->ImageUpdate(c.count, c.total));
    std::vector<float> seen;
    for (int i = 0; i < 60; ++i) {
      Frame();
      // Only changes are recorded, so frames after the routine has ended add nothing and the last
      // entry is its resting value.
      if (seen.empty() || seen.back() != Picture()->fillAmount) seen.push_back(Picture()->fillAmount);
    }
    const float share = static_cast<float>(c.count) / static_cast<float>(c.total);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.front(), 0.05f, 1e-6f) << "the fill starts at 0.05";
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_NEAR(seen[i] - seen[i - 1], 0.05f, 1e-5f);
    if (c.count == c.total) {
      EXPECT_EQ(seen.back(), 1.0f) << "the last package's routine leaves the picture full";
    } else {
      // The routine adds a step while the fill is not above the share. For 1 of 3 it goes on from
      // 0.30 and rests at 0.35. The small tolerance covers rounding when a sum of steps lands
      // almost exactly on a share such as 0.25.
      EXPECT_GT(seen.back(), share);
      EXPECT_LE(seen.back() - 0.05f, share + 1e-6f) << "no step past the first fill over the share";
    }
  }
}

TEST_F(PackageLoaderTest, NoAnswerOrAnEmptyListLeavesTheSceneAsItIs) {
  Answer({});
  Frame(60);
  EXPECT_TRUE(SceneIs("Loader"));
  // A progress line for an empty list would carry the total 0 between spaces.
  EXPECT_EQ(LineOf(" 0 "), -1);
  EXPECT_EQ(LineOf("AB包加载完成"), -1);
  EXPECT_TRUE(engine::Resources::PackageFolders().empty());
}

TEST_F(PackageLoaderTest, TheNextRunTakesThePackageFromTheCache) {
  const std::string p = Package("pkgB", {TargetScene()});
  Answer({p});
  ASSERT_TRUE(RunUntil([] { return SceneIs("PkgScene"); }));
  EXPECT_TRUE(log.Contains("package 'pkgB' (version 1) opened from '" + p + "'"));

  // The next run of the game: everything reset but the cache folder and the package file.
  TearDown();
  // The base SetUp is called directly because this fixture's own would delete the cache folder
  // that the second run depends on.
  HostFixture::SetUp();
  engine::PackageCache::Instance().SetFolder(assets.dir() / "cache");
  EXPECT_FALSE(engine::SceneManager::Exists("PkgScene")) << "nothing open at the start of a run";
  Answer({p});
  ASSERT_TRUE(RunUntil([] { return SceneIs("PkgScene"); }));
  EXPECT_TRUE(log.Contains("package 'pkgB' (version 1) opened from the cache"));
}

// The server lives as long as the fixture, so its port and addresses stay valid while a test
// restarts the game around it.
class RemotePackageTest : public PackageLoaderTest {
 protected:
  void SetUp() override {
    PackageLoaderTest::SetUp();
    WriteZip(assets.dir() / "served.zip", {Manifest("pkgB"), TargetScene()});
    WriteZip(assets.dir() / "hostile.zip", {Manifest("pkgH"), TargetScene(), {"/etc/evil.json", "{}"}});
    served = ReadBytes(assets.dir() / "served.zip");
    hostile = ReadBytes(assets.dir() / "hostile.zip");
    auto& s = server.server();
    // Only this path counts its requests; /copy.zip serves the same bytes uncounted. The counter
    // is atomic because handlers run on the server's threads while the test reads it.
    s.Get("/pkgB.zip", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content(served, "application/zip");
    });
    s.Get("/copy.zip", [this](const httplib::Request&, httplib::Response& res) { res.set_content(served, "application/zip"); });
    s.Get("/hostile.zip", [this](const httplib::Request&, httplib::Response& res) { res.set_content(hostile, "application/zip"); });
    s.Get("/cut.zip", [this](const httplib::Request&, httplib::Response& res) {
      // The response is complete for the half it carries, so the download succeeds and the fault
      // is found when the archive is read.
      res.set_content(served.substr(0, served.size() / 2), "application/zip");
    });
    server.Hold("/slow.zip");
    server.Start();
  }
  void TearDown() override {
    server.Release();
    PackageLoaderTest::TearDown();
  }
  // Files in the cache other than unpacked packages: scratch of downloads or unpacking.
  std::vector<std::string> Scratch() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(assets.dir() / "cache", ec)) {
      // A search from the end limited to position 0 tests whether the name begins with a dot, the
      // mark of scratch files here.
      if (e.path().filename().string().rfind(".", 0) == 0) out.push_back(e.path().filename().string());
    }
    return out;
  }

  testsupport::LoopbackHttpServer server;
  std::string served, hostile;
  std::atomic<int> hits{0};
};

TEST_F(RemotePackageTest, ADownloadedPackageIsKeptSoTheNextRunDownloadsNothing) {
  const std::string url = server.Url("/pkgB.zip");
  Answer({url});
  ASSERT_TRUE(RunUntil([] { return SceneIs("PkgScene"); }));
  EXPECT_EQ(hits.load(), 1);
  EXPECT_TRUE(log.Contains("package 'pkgB' (version 1) opened, downloaded from '" + url + "'"));
  EXPECT_TRUE(Scratch().empty()) << "the downloaded archive is gone once unpacked";

  TearDown();
  // Calling the base SetUp keeps the cache and avoids registering the handlers and starting the
  // server a second time.
  HostFixture::SetUp();
  engine::PackageCache::Instance().SetFolder(assets.dir() / "cache");
  Answer({url});
  ASSERT_TRUE(RunUntil([] { return SceneIs("PkgScene"); }));
  EXPECT_EQ(hits.load(), 1) << "taken from the cache, not downloaded again";
  EXPECT_TRUE(log.Contains("package 'pkgB' (version 1) opened from the cache"));
}

TEST_F(RemotePackageTest, AFailedDownloadStopsTheLoadingAndLeavesNoScratch) {
  struct Case {
    const char* name;
    std::string path;
    std::string error;
    std::function<void()> arrange;
  };
  const std::vector<Case> cases = {
      {"not found", server.Url("/nothing.zip"), "cannot be downloaded: ", [] {}},
      {"over the archive cap", server.Url("/copy.zip"), "cannot be downloaded: ",
       [] {
         engine::PackageLimits small;
         // The limit is below the size of the served archive, which is otherwise good, so size is
         // the only reason to refuse it.
         small.maxArchiveBytes = 100;
         engine::PackageCache::Instance().SetLimits(small);
       }},
      {"timed out", server.Url("/slow.zip"), "cannot be downloaded: ", [] { engine::PackageCache::Instance().SetTimeouts(200, 300); }},
      {"cut short", server.Url("/cut.zip"), "is not a readable zip archive", [] {}},
      {"hostile", server.Url("/hostile.zip"), "has an absolute path", [] {}},
      {"another scheme", "ftp://127.0.0.1/pkgB.zip", "has the scheme 'ftp'", [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The qualified calls restart the game but pass over this fixture's overrides: the server is
    // not started twice, and /slow.zip stays held for its case.
    PackageLoaderTest::TearDown();
    PackageLoaderTest::SetUp();
    // Limits and timeouts are set after the restart and before the paths are answered, so they are
    // in place when the download begins.
    c.arrange();
    // The second path is a good package on the counted address, so any request for it would show
    // in the final check.
    Answer({c.path, server.Url("/pkgB.zip")});
    ASSERT_TRUE(RunUntil([&] { return LineOf("package '" + c.path + "' ") >= 0; }));
    Frame(30);
    const int at = LineOf("package '" + c.path + "' ");
    EXPECT_NE(log.Lines()[static_cast<std::size_t>(at)].text.find(c.error), std::string::npos)
        << log.Lines()[static_cast<std::size_t>(at)].text;
    EXPECT_TRUE(SceneIs("Loader"));
    EXPECT_TRUE(engine::Resources::PackageFolders().empty());
    EXPECT_TRUE(CachedKeys().empty());
    EXPECT_TRUE(Scratch().empty());
    log.Clear();
  }
  EXPECT_EQ(hits.load(), 0) << "the second path is never asked for";
}

}  // namespace
