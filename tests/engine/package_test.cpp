// Content packages: the archive reader's refusals (a table of hostile and damaged archives), what
// a good package unpacks to, the package layer over assets/, and the cache (a second run takes the
// unpacked copy, a failure leaves nothing behind, scratch of a killed run is swept).
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/process_reset.h"
#include "engine/core/resources.h"
#include "engine/packages/package_archive.h"
#include "engine/packages/package_cache.h"
#include "engine/packages/package_manifest.h"
#include "tests/support/zip_writer.h"

using namespace engine;
using deckhand::testing::Manifest;
using deckhand::testing::ReadBytes;
using deckhand::testing::WriteBytes;
using deckhand::testing::WriteZip;
using deckhand::testing::ZipEntry;
namespace fs = std::filesystem;

namespace {

// Builds zip archives in a temporary folder and follows packages through reading and unpacking,
// lookup ahead of assets/, and the cache that fetches and keeps them. Refusals come back as error
// text and not as exceptions, and tests match a telling part of it. The cache works in the
// background, so Fetch waits until it is ready, asks, and waits again until the request is done.
// Open packages and the cache are shared by the process, so the fixture resets them before and
// after each test.
class PackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetForTests();
    std::string pattern = (fs::temp_directory_path() / "deckhand-packages-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and dir can be taken from
    // pattern only after the call. On failure the ASSERT leaves dir empty.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  // Resets first, so that no open package still points into the folder when it is deleted. With an
  // error code, a removal that fails does not throw out of the teardown.
  void TearDown() override {
    ResetForTests();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Every file and folder below `folder`, relative, sorted.
  static std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // With an error code, a folder that does not exist gives an empty list and no exception. The
    // generic form writes '/' between parts, so tests can compare with plain literals.
    for (auto& e : fs::recursive_directory_iterator(folder, ec)) out.push_back(e.path().lexically_relative(folder).generic_string());
    // Directory iteration has no promised order; without sorting, comparing whole lists would pass
    // or fail by chance.
    std::sort(out.begin(), out.end());
    return out;
  }
  // Turns the background request into a blocking call. It returns the finished request whether it
  // succeeded or not, so callers must look at error() first.
  static std::shared_ptr<PackageRequest> Fetch(const std::string& path) {
    PackageCache& cache = PackageCache::Instance();
    while (!cache.ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto request = cache.Request(path, 1);
    while (!request->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request;
  }

  fs::path dir;
};

// One archive to build and the refusal it must meet. The limits come last with a default, so just
// the rows about size and number of entries pass their own.
struct HostileCase {
  HostileCase(const char* n, std::vector<ZipEntry> e, std::string r, PackageLimits l = {})
      : name(n), entries(std::move(e)), refusal(std::move(r)), limits(l) {}
  // A bare pointer that owns nothing, so a row has to pass text that outlives the case, as a
  // string literal does.
  const char* name;
  std::vector<ZipEntry> entries;
  std::string refusal;  // a part of the error
  PackageLimits limits{};
  // GoogleTest finds this function through the argument's type and prints the row's name for it,
  // where it would otherwise dump the bytes of the object.
  friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

// Joins the table parameter to the package fixture, so each row runs as its own test with its own
// temporary folder.
class HostileArchives : public PackageTest, public ::testing::WithParamInterface<HostileCase> {};

// ExtractTo is not called here at all: Open by itself must turn the archive down, so a refusal
// comes before there is anything to clean up.
TEST_P(HostileArchives, AreRefusedWholeBeforeAnythingIsWritten) {
  const HostileCase& c = GetParam();
  WriteZip(dir / "p.zip", c.entries);
  std::string error;
  auto archive = PackageArchive::Open(dir / "p.zip", c.limits, error);
  EXPECT_FALSE(archive) << c.name;
  EXPECT_NE(error.find(c.refusal), std::string::npos) << c.name << ": " << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  // The same bytes from memory (the fuzzer's way in) are refused alike.
  std::string again;
  EXPECT_FALSE(PackageArchive::FromBytes(ReadBytes(dir / "p.zip"), c.limits, again));
  // FromBytes is given no path, so equal texts also mean that the reader's error names no file.
  // The failed-fetch test expects the request to put the package's path in front.
  EXPECT_EQ(again, error);
}

// Low caps let small archives break the rules. With 4096 bytes for an entry, 5000 spaces are too
// many. Two files of 3000 pass that cap singly, but their 6000 exceed a total of 5000. A manifest
// and two scenes make 3 entries where 2 are allowed.
PackageLimits Small(std::uint64_t entry, std::uint64_t total, std::size_t count) {
  PackageLimits l;
  l.maxEntryBytes = entry;
  l.maxTotalBytes = total;
  l.maxEntries = count;
  return l;
}

// Rows that are not about the manifest include a good one, so that their own flaw is the reason
// for the refusal. The octal numbers are Unix file modes: 0120777 marks a symbolic link and
// 0020666 a character device, which is how an archive entry can claim to be something other than a
// file.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileArchives,
    ::testing::Values(
        HostileCase{"climbs out with ..", {Manifest(), {"../../home/evil.json", "{}"}}, "has '..' in its name"},
        HostileCase{"climbs out inside a path", {Manifest(), {"scenes/../../evil.json", "{}"}}, "has '..' in its name"},
        HostileCase{"absolute path", {Manifest(), {"/tmp/evil.json", "{}"}}, "has an absolute path"},
        HostileCase{"a link", {Manifest(), {"scenes/Link.json", "/etc/passwd", 0120777}}, "is a link"},
        HostileCase{"a device", {Manifest(), {"scenes/Dev.json", "", 0020666}}, "is not a plain file"},
        HostileCase{"backslash", {Manifest(), {"scenes\\..\\evil.json", "{}"}}, "has a '\\' in its name"},
        HostileCase{"drive letter", {Manifest(), {"C:/evil.json", "{}"}}, "has a ':' in its name"},
        HostileCase{"control character", {Manifest(), {"scenes/a\tb.json", "{}"}}, "control character"},
        HostileCase{"empty path part", {Manifest(), {"scenes//A.json", "{}"}}, "empty or '.' part"},
        HostileCase{"outside the resource folders", {Manifest(), {"scripts/demo.json", "{}"}}, "not below a resource folder"},
        HostileCase{"a program", {Manifest(), {"sprites/run.sh", "#!/bin/sh"}}, "is not a resource file"},
        HostileCase{"a file where a folder is needed", {Manifest(), {"scenes/A.json", "{}"}, {"scenes/A.json/B.json", "{}"}},
                    "is a file where"},
        HostileCase{"no manifest", {{"scenes/A.json", "{}"}}, "has no manifest.json"},
        HostileCase{"a manifest that is not one", {{"manifest.json", "[1]"}}, "not a JSON object"},
        HostileCase{"a manifest without a version", {{"manifest.json", R"({"name":"A"})"}}, "has no \"version\""},
        HostileCase{"a file over the cap", {Manifest(), {"scenes/Big.json", std::string(5000, ' ')}}, "over the 4 KiB",
                    Small(4096, 1 << 20, 100)},
        HostileCase{"files together over the cap",
                    {Manifest(), {"scenes/A.json", std::string(3000, ' ')}, {"scenes/B.json", std::string(3000, ' ')}},
                    "come to over the", Small(4096, 5000, 100)},
        HostileCase{"too many entries", {Manifest(), {"scenes/A.json", "{}"}, {"scenes/B.json", "{}"}}, "3 entries",
                    Small(4096, 1 << 20, 2)}));

TEST_F(PackageTest, DamagedArchivesAreOneErrorAndLeaveNothingUnpacked) {
  // The 4000 letters have to stand in the archive uncompressed, because the damage below is placed
  // by searching the raw bytes for a run of them.
  WriteZip(dir / "good.zip", {Manifest(), {"scenes/A.json", std::string(4000, 'a'), std::nullopt, true}});
  const std::string bytes = ReadBytes(dir / "good.zip");

  struct Case {
    const char* name;
    std::string bytes;
    bool opens;  // headers intact: the damage shows when the data is read
    std::string error;
  };
  std::string flipped = bytes;
  const std::size_t data = flipped.find(std::string(64, 'a'));
  ASSERT_NE(data, std::string::npos);
  // Changes one letter well inside the run and leaves headers and lengths as they were. The
  // archive therefore still opens, and the stored checksum stops matching only when the data is
  // read.
  flipped[data + 100] = 'b';
  // A zip is read from the end record at its tail, which takes at least 22 bytes. Cutting off 10
  // is therefore enough to make the archive unreadable, though all file data is still there.
  const std::vector<Case> cases = {
      {"truncated", bytes.substr(0, bytes.size() / 2), false, "is not a readable zip archive"},
      {"cut before its end record", bytes.substr(0, bytes.size() - 10), false, "is not a readable zip archive"},
      {"not a zip at all", "just some text", false, "is not a readable zip archive"},
      {"empty", "", false, "is not a readable zip archive"},
      {"a bad checksum", flipped, true, "is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir / "bad.zip", c.bytes);
    std::string error;
    auto archive = PackageArchive::Open(dir / "bad.zip", {}, error);
    // Ends the whole test on a mismatch, since the lines below depend on whether there is an
    // archive to unpack.
    ASSERT_EQ(archive.has_value(), c.opens) << error;
    if (archive) {
      // Fills the same error string that Open would have filled, so the two checks after this
      // block serve both kinds of damage.
      EXPECT_FALSE(archive->ExtractTo(dir / "out", error));
      EXPECT_FALSE(fs::exists(dir / "out")) << "what was written is removed";
    }
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  std::string error;
  // A folder exists and has a path like an archive's, so it must be told apart by its kind and get
  // its own message.
  EXPECT_FALSE(PackageArchive::Open(dir, {}, error));
  EXPECT_EQ(error, "is not a regular file");
}

TEST_F(PackageTest, AGoodPackageUnpacksItsFilesUnderTheirResourcePaths) {
  // Only scenes/ has a folder entry of its own. The folders sounds, sprites and sprites/world must
  // be made from the paths of the files in them, and the listing below expects them all.
  WriteZip(dir / "p.zip", {Manifest("Night.Sea-2", 7),
                           {"scenes/", ""},
                           {"scenes/Night.json", R"({"objects":[]})"},
                           {"sprites/world/Moon.png", std::string("\x89PNG", 4)},
                           {"sounds/Waves.wav", "RIFF"}});
  std::string error;
  auto archive = PackageArchive::Open(dir / "p.zip", {}, error);
  ASSERT_TRUE(archive) << error;
  EXPECT_EQ(archive->manifest().name, "Night.Sea-2");
  EXPECT_EQ(archive->manifest().version, 7);
  ASSERT_TRUE(archive->ExtractTo(dir / "out", error)) << error;
  EXPECT_EQ(Listing(dir / "out"), (std::vector<std::string>{"manifest.json", "scenes", "scenes/Night.json", "sounds",
                                                            "sounds/Waves.wav", "sprites", "sprites/world",
                                                            "sprites/world/Moon.png"}));
  EXPECT_EQ(ReadBytes(dir / "out/scenes/Night.json"), R"({"objects":[]})");
  EXPECT_FALSE(archive->ExtractTo(dir / "out", error)) << "never into a folder that is there already";
}

TEST_F(PackageTest, ManifestsAreCheckedKeyByKey) {
  struct Case {
    const char* text;
    std::string error;  // empty: accepted
  };
  // The first row is the accepted form, and the others each spoil one thing in it. A version has
  // to be a whole number from 1 up, so 0, 1.5 and the text "1" are refused, and an unknown key is
  // an error rather than being passed over.
  for (const Case& c : std::vector<Case>{
           {R"({"name":"A","version":1})", ""},
           {R"({"name":"","version":1})", "\"name\" must be"},
           {R"({"name":"a/b","version":1})", "\"name\" must be"},
           {R"({"name":"A","version":0})", "\"version\" must be"},
           {R"({"name":"A","version":1.5})", "\"version\" must be"},
           {R"({"name":"A","version":"1"})", "\"version\" must be"},
           {R"({"name":"A","version":1,"run":"x"})", "\"run\", which is not one"},
           {R"({"version":1})", "has no \"name\""},
           {"{", "not a JSON object"},
       }) {
    SCOPED_TRACE(c.text);
    std::string error;
    auto m = PackageManifest::Parse(c.text, error);
    // An empty expected error stands for acceptance, so one comparison covers both outcomes: both
    // sides are true for the first row and false for the others.
    EXPECT_EQ(m.has_value(), c.error.empty()) << error;
    if (!c.error.empty()) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

TEST_F(PackageTest, OpenedPackagesResolveAheadOfAssetsLatestFirst) {
  // Read before a package is added, as the yardstick for names that no package holds and for
  // lookups after the reset.
  const fs::path assets = Resources::AssetsDir();
  for (const char* p : {"one/scenes", "two/scenes", "two/sprites/world"}) fs::create_directories(dir / p);
  WriteBytes(dir / "one/scenes/MainScene.json", "{}");
  WriteBytes(dir / "one/scenes/OnlyOne.json", "{}");
  WriteBytes(dir / "two/scenes/OnlyOne.json", "{}");
  WriteBytes(dir / "two/sprites/world/Boat.png", "x");

  Resources::AddPackageFolder(dir / "one");
  Resources::AddPackageFolder(dir / "two");
  Resources::AddPackageFolder(dir / "one");  // already open: stays where it is
  // The folder added last comes first, and adding one again did not move it forward. That is why
  // OnlyOne, present in both, resolves to two, while MainScene falls through to one.
  EXPECT_EQ(Resources::PackageFolders(), (std::vector<fs::path>{dir / "two", dir / "one"}));
  EXPECT_EQ(Resources::FileFor("Scenes/MainScene", {".json"}), dir / "one/scenes/MainScene.json");
  EXPECT_EQ(Resources::FileFor("Scenes/OnlyOne", {".json"}), dir / "two/scenes/OnlyOne.json");
  EXPECT_EQ(Resources::FileFor("Sprites/world/Boat", {".png"}), dir / "two/sprites/world/Boat.png");
  EXPECT_EQ(Resources::FileFor("Scenes/GameScene", {".json"}), assets / "scenes/GameScene.json") << "the rest from assets/";
  // Climbing from two/scenes would reach one/scenes/OnlyOne.json, a file that does exist, so an
  // empty result shows that the path was refused and not merely missed.
  EXPECT_FALSE(Resources::FileFor("Scenes/../../one/scenes/OnlyOne", {".json"})) << "paths still never climb";
  EXPECT_EQ(Resources::ShownName(dir / "two/scenes/OnlyOne.json"), (dir / "two/scenes/OnlyOne.json").string());
  EXPECT_EQ(Resources::ShownName(assets / "scenes/GameScene.json"), "assets/scenes/GameScene.json");

  // Packages stay open until the reset. Afterwards MainScene, which one had covered, must resolve
  // to the file in assets/ again.
  ResetForTests();
  EXPECT_TRUE(Resources::PackageFolders().empty());
  EXPECT_EQ(Resources::FileFor("Scenes/MainScene", {".json"}), assets / "scenes/MainScene.json");
}

TEST_F(PackageTest, TheCacheKeepsAPackageUnderItsVersionForTheNextRun) {
  WriteZip(dir / "night.zip", {Manifest("Night"), {"scenes/Night.json", "{}"}});
  // Keeps the cache inside the test's own folder, so that copies from other runs cannot turn up
  // here and the teardown removes it all.
  PackageCache::Instance().SetFolder(dir / "cache");

  auto first = Fetch((dir / "night.zip").string());
  ASSERT_EQ(first->error(), "");
  EXPECT_FALSE(first->fromCache());
  EXPECT_EQ(first->folder().filename(), "1") << "kept under version 1";
  EXPECT_TRUE(Resources::PackageFolders().empty()) << "fetched, not yet open";
  // Fetching only unpacks; Open is the step that puts the folder into resource lookup, so the
  // order of these checks matters.
  ASSERT_TRUE(first->Open());
  EXPECT_EQ(Resources::FileFor("Scenes/Night", {".json"}), first->folder() / "scenes/Night.json");

  // The next run: a fresh cache on the same folder takes the unpacked copy.
  ResetForTests();
  // The reset dropped the folder setting along with the old cache state, so it must be set again
  // before the next fetch. What is on disk stays, and that is what the second run finds.
  PackageCache::Instance().SetFolder(dir / "cache");
  // The same archive written as a file URL. Both spellings must lead to the same unpacked folder,
  // or the second run would unpack it again.
  auto second = Fetch("file://" + (dir / "night.zip").string());
  ASSERT_EQ(second->error(), "");
  EXPECT_TRUE(second->fromCache());
  EXPECT_EQ(second->folder(), first->folder());
  EXPECT_EQ(second->manifest().name, "Night");

  // A rebuilt package is a new one.
  WriteZip(dir / "night.zip", {Manifest("Night"), {"scenes/Night.json", "{\"objects\":[]}"}});
  // Path, name and manifest are as before and only a scene's text differs. The folder must change
  // all the same, so a cache key made from path and version alone would serve stale content.
  auto rebuilt = Fetch((dir / "night.zip").string());
  ASSERT_EQ(rebuilt->error(), "");
  EXPECT_FALSE(rebuilt->fromCache());
  EXPECT_NE(rebuilt->folder(), first->folder());
}

TEST_F(PackageTest, AFailedFetchLeavesNothingInTheCacheAndOpensNothing) {
  PackageCache::Instance().SetFolder(dir / "cache");
  // The good scene stands before the bad entry, so a reader that wrote files as it went would
  // leave scenes/A.json behind for the listing below to find.
  WriteZip(dir / "evil.zip", {Manifest(), {"scenes/A.json", "{}"}, {"../evil.json", "{}"}});
  WriteZip(dir / "good.zip", {Manifest(), {"scenes/A.json", std::string(4000, 'a'), std::nullopt, true}});
  std::string damaged = ReadBytes(dir / "good.zip");
  // One changed letter inside the stored data: this archive opens and fails only while being
  // unpacked, so the cache has scratch files to clear away.
  damaged[damaged.find(std::string(64, 'a')) + 10] = 'b';
  WriteBytes(dir / "damaged.zip", damaged);

  struct Case {
    std::string path;
    std::string error;
  };
  for (const Case& c : std::vector<Case>{
           {(dir / "evil.zip").string(), "has '..' in its name"},
           {(dir / "damaged.zip").string(), "is damaged"},
           {(dir / "missing.zip").string(), "cannot be read"},
           {"ftp://example.org/p.zip", "has the scheme 'ftp'"},
           {"file://other-host/p.zip", "of another machine"},
       }) {
    SCOPED_TRACE(c.path);
    auto request = Fetch(c.path);
    // Searching backwards from position 0 can match only at the start, which makes this a test
    // that the message begins with the package's path as it was asked for.
    EXPECT_EQ(request->error().rfind("package '" + c.path + "' ", 0), 0u) << request->error();
    EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
    EXPECT_FALSE(request->Open());
  }
  EXPECT_TRUE(Resources::PackageFolders().empty());
  for (const std::string& item : Listing(dir / "cache")) {
    // Counts slashes to measure depth: "packages" has none and a key folder below it has one. An
    // unpacked version or a scratch folder would lie inside a key folder and have two or more.
    EXPECT_EQ(std::count(item.begin(), item.end(), '/'), item == "packages" ? 0 : 1)
        << "only empty key folders may stay, no unpacked or scratch files: " << item;
  }
}

TEST_F(PackageTest, ScratchOfAnEndedRunIsSweptWhenTheCacheGetsReady) {
  // A scratch folder carries the number of its process after ".unpack-", which lets the sweep tell
  // leftovers from work still going on. The finished copy in folder 1 must survive too.
  const fs::path key = dir / "cache/packages/p.zip-0123456789abcdef";
  fs::create_directories(key / ".unpack-999999999-1/scenes");  // no such process
  fs::create_directories(key / (".unpack-" + std::to_string(::getpid()) + "-77"));  // this one lives
  fs::create_directories(key / "1");
  PackageCache::Instance().SetFolder(dir / "cache");
  while (!PackageCache::Instance().ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Waiting for ready() comes first, because a listing taken during the sweep could still show the
  // old folder. The '.' sorts before '1', which gives the order expected here.
  EXPECT_EQ(Listing(key), (std::vector<std::string>{".unpack-" + std::to_string(::getpid()) + "-77", "1"}));
}

TEST_F(PackageTest, AnUnwritableCacheFolderFailsEachRequestWithItsReason) {
  // A plain file where a parent folder is needed stops the cache folder from being made for every
  // user, even one whom missing write permission would not hold back.
  WriteBytes(dir / "file", "not a folder");
  PackageCache::Instance().SetFolder(dir / "file" / "cache");
  // No p.zip was written in this test, so the error must speak of the cache folder and not of an
  // archive that cannot be read.
  auto request = Fetch((dir / "p.zip").string());
  EXPECT_NE(request->error().find("cannot make the package cache folder"), std::string::npos) << request->error();
}

}  // namespace
