// Feeds the data loader hostile files, read as `--check-data` reads them: scenes, templates,
// records of each kind and animation controllers, beside the game's own assets (so that a fuzzed
// file may include the real templates, and the real ones resolve as in the game).
//
// Input: NUL-separated parts; part k becomes the file of slot k below (an empty part: no file);
// a part may be "@grow ..." (grow.h), so that files reach the loader's caps.
// Two template slots let a template include another, or itself through it. Each file is checked
// on its own; a data error is the expected outcome of a bad file, anything else is a fault.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/data_check.h"
#include "app/engine_setup.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/data_error.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/resources.h"
#include "fuzz/grow.h"

namespace {

namespace fs = std::filesystem;

// Where each part goes, below the assets folder. Upgrade lines have fixed names, so that slot
// stands in for the real file.
constexpr const char* kSlots[] = {
    "scenes/FuzzScene.json",     "prefabs/FuzzA.json",        "prefabs/FuzzB.json",
    "ui/FuzzPanel.json",         "records/fish/FuzzFish.json", "records/hooks/FuzzHook.json",
    "records/rods/FuzzRod.json", "records/knives/FuzzKnife.json", "records/customers/FuzzCustomer.json",
    "records/upgrades/Hooks.json", "animations/FuzzAnimation.json",
};
constexpr std::size_t kSlotCount = sizeof kSlots / sizeof kSlots[0];

fs::path assets;

// A private assets folder: the game's folders, each file a link to the real one.
void Setup() {
  engine::Log::SetConsoleEnabled(false);
  char pattern[] = "/tmp/deckhand-data-fuzz-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) {
    std::perror("mkdtemp");
    std::abort();
  }
  assets = fs::path(dir) / "assets";
  const fs::path real = DECKHAND_ASSETS_DIR;
  fs::create_directories(assets);
  for (const auto& entry : fs::recursive_directory_iterator(real)) {
    const fs::path to = assets / entry.path().lexically_relative(real);
    if (entry.is_directory()) fs::create_directories(to);
    else fs::create_symlink(entry.path(), to);
  }
  deckhand::InstallEngine(deckhand::EngineMode::Headless);
  // Removed at exit, however the run ends normally.
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(assets.parent_path(), ec);
  });
}

void Write(const fs::path& file, std::string_view bytes) {
  fs::remove(file);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (Setup(), true);
  (void)ready;

  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  while (parts.size() < kSlotCount) {
    std::size_t cut = input.find('\0');
    parts.push_back(input.substr(0, cut));
    if (cut == std::string_view::npos) break;
    input.remove_prefix(cut + 1);
  }

  const fs::path realHooks = fs::path(DECKHAND_ASSETS_DIR) / "records" / "upgrades" / "Hooks.json";
  std::vector<fs::path> written;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (parts[k].empty()) continue;
    written.push_back(assets / kSlots[k]);
    Write(written.back(), fuzzing::Grow(parts[k]));
  }

  engine::ResetForTests();
  engine::Resources::SetAssetsDir(assets);  // also empties the file cache
  engine::AnimatorController::ClearCache();
  for (const fs::path& file : written) {
    try {
      deckhand::CheckDataFile(file);
    } catch (const engine::DataError&) {
      // The loader found the fault and named it: what it is for.
    }
  }

  for (const fs::path& file : written) {
    fs::remove(file);
    if (file.filename() == "Hooks.json") fs::create_symlink(realHooks, file);
  }
  return 0;
}
