// Feeds the content package loader whole packages: the loading scene asks the host for paths, the
// fuzzed package is unpacked into the cache, its data read and checked, and its scene loaded and
// played for a few frames, as a package from the host would be. A refused package is the expected
// outcome of bad data (one line, nothing left cached); a data error out of the frame, a crash or a
// sanitizer report is a fault.
//
// Input: NUL-separated parts, each "@grow ..." or as it is (grow.h), written into the package:
// the scene the loading scene opens ("scenes/NightSea.json"), a template ("prefabs/FuzzA.json"),
// a panel template ("ui/FuzzPanel.json") and an animation controller ("animations/Fuzz.json").
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/engine_setup.h"
#include "app/host_sim/host_links.h"
#include "engine/core/data_error.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/packages/package_cache.h"
#include "engine/platform/host_link.h"
#include "fuzz/grow.h"
#include "tests/support/zip_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSlots[] = {"scenes/NightSea.json", "prefabs/FuzzA.json", "ui/FuzzPanel.json",
                                  "animations/Fuzz.json"};
constexpr std::size_t kSlotCount = sizeof kSlots / sizeof kSlots[0];
constexpr float kFrame = 1.0f / 60.0f;

fs::path work;

void Setup() {
  engine::Log::SetConsoleEnabled(std::getenv("DECKHAND_FUZZ_LOG") != nullptr);
  char pattern[] = "/tmp/deckhand-package-fuzz-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) {
    std::perror("mkdtemp");
    std::abort();
  }
  work = dir;
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(work, ec);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (Setup(), true);
  (void)ready;

  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<deckhand::testing::ZipEntry> entries = {deckhand::testing::Manifest("FuzzPackage")};
  for (std::size_t k = 0; k < kSlotCount && !input.empty(); ++k) {
    const std::size_t cut = input.find('\0');
    const std::string_view part = input.substr(0, cut);
    if (!part.empty()) entries.emplace_back(kSlots[k], fuzzing::Grow(part));
    input = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
  }
  const fs::path package = work / "FuzzPackage.zip";
  const fs::path cache = work / "cache";
  std::error_code ec;
  fs::remove_all(cache, ec);
  deckhand::testing::WriteZip(package, entries);

  engine::ResetForTests();
  engine::Resources::SetAssetsDir(DECKHAND_FUZZ_GAME_ASSETS);
  engine::Host::Install(deckhand::MakeHostLink("manual", ""));
  deckhand::InstallEngine(deckhand::EngineMode::Headless);
  engine::PackageCache::Instance().SetFolder(cache);
  engine::PackageCache::Instance().SetSettleWork(true);
  engine::SceneManager::LoadSceneNow("LoadPackageScene");
  engine::World& world = engine::World::Instance();
  world.Frame(kFrame);
  engine::Host::Link().Enqueue({"callAbPath", "[\"" + package.string() + "\"]"});
  // The loading, then the package's scene for a little while; a data error out of a frame is the
  // fault this target looks for.
  for (int frame = 0; frame < 90; ++frame) world.Frame(kFrame);
  const bool loaded = engine::SceneManager::GetActiveScene().name == "NightSea";
  for (int frame = 0; loaded && frame < 30; ++frame) world.Frame(kFrame);

  // A package that is not open (refused, or failed) leaves nothing in the cache.
  if (engine::Resources::PackageFolders().empty() && fs::exists(cache / "packages")) {
    for (const auto& key : fs::directory_iterator(cache / "packages")) {
      if (fs::exists(key.path() / "1")) {
        std::fprintf(stderr, "package fuzz: a package that is not open stayed in the cache\n");
        std::abort();
      }
    }
  }
  engine::ResetForTests();
  return 0;
}
