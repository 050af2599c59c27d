#include "app/data_check.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/core/bounded_file.h"
#include "engine/core/object_builder.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/packages/deferred_packages.h"
#include "engine/packages/package_archive.h"
#include "engine/render/sprite.h"
#include "fishing/level_goal.h"
#include "fishing/fish_kind.h"
#include "fishing/records.h"
#include "fishing/upgrade_records.h"
#include "host/channel_reader.h"

namespace deckhand {
namespace {

// "records/hooks/Hook1.json" is the record "Records/Hooks/Hook1" of the hook kind.
void CheckRecord(const std::filesystem::path& rel) {
  auto it = rel.begin();
  ++it;
  if (it == rel.end()) return;
  std::string kind = it->string();
  std::string name = rel.stem().string();
  std::string folder = kind;
  if (!folder.empty()) folder[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(folder[0])));
  std::string resource = "Records/" + folder + "/" + name;
  if (kind == "fish") {
    Records::Load<FishItem>(resource);
    FishKind::Check(resource);  // the fish a spawner's fishToSpawn makes of it
  }
  else if (kind == "hooks") Records::Load<HookItem>(resource);
  else if (kind == "rods") Records::Load<RodItem>(resource);
  else if (kind == "knives") Records::Load<Knife>(resource);
  else if (kind == "customers") Records::Load<Customer>(resource);
  else if (kind == "levels") Records::Load<LevelGoal>(resource);
  else if (kind == "upgrades" && name == "Hooks") Records::Load<HookUpgradeLine>(resource);
  else if (kind == "upgrades" && name == "Rods") Records::Load<RodUpgradeLine>(resource);
  else if (kind == "upgrades" && name == "Knives") Records::Load<KnifeUpgradeLine>(resource);
  else if (kind == "upgrades") throw engine::DataError(rel.string() + ": the shop's upgrade lines are Hooks, Rods and Knives");
  else throw engine::DataError(rel.string() + ": no record kind '" + kind + "'");
}

// Every scene of the build list has its file, but for those named in
// assets/scenes/not_built_yet.json: scenes the game will have, whose work is still to come. Those
// are shown on every check, and one that exists must leave that list.
void CheckBuildList(const std::function<void(const std::string&)>& report) {
  const auto& list = engine::SceneManager::BuildList();
  std::set<std::string> notBuilt;
  const std::string notBuiltName = "assets/scenes/not_built_yet.json";
  if (auto file = engine::Resources::FileFor("Scenes/not_built_yet", {".json"})) {
    const engine::Json& names = engine::Resources::LoadJsonFile(*file);
    if (!names.is_array()) throw engine::DataError(notBuiltName + ": expected a list of scene names");
    for (const engine::Json& n : names) {
      if (!n.is_string()) throw engine::DataError(notBuiltName + ": expected a list of scene names");
      const std::string name = n.get<std::string>();
      if (std::find(list.begin(), list.end(), name) == list.end()) {
        report(notBuiltName + ": '" + name + "' is not in the build list (assets/scenes/build.json)");
      } else if (engine::SceneManager::Exists(name)) {
        report(notBuiltName + ": '" + name + "' is built now (assets/scenes/" + name + ".json): take it off the list");
      }
      notBuilt.insert(name);
    }
  }
  std::string waiting;
  for (const std::string& name : list) {
    if (notBuilt.count(name) != 0) {
      if (!engine::SceneManager::Exists(name)) waiting += (waiting.empty() ? "" : ", ") + name;
    } else if (!engine::SceneManager::Exists(name)) {
      report("assets/scenes/build.json lists the scene '" + name + "', which has no file assets/scenes/" + name + ".json");
    }
  }
  if (!waiting.empty()) std::printf("data check: scenes of the build list not built yet: %s\n", waiting.c_str());
}

// The channel record the simulated host sends: read as the game reads the host's, through the
// channel table, so that a key of the wrong kind is found here and not as a refused message.
void CheckChannel(const std::filesystem::path& file, const std::filesystem::path& rel) {
  const engine::Json& j = engine::Resources::LoadJsonFile(file);
  ChannelObj record;
  ChannelReader::Outcome outcome = ChannelReader::Read(j.dump(), record);
  if (!outcome.complete) throw engine::DataError("assets/" + rel.string() + ": " + outcome.error);
}

// The sample packages are kept unpacked in assets/packages/<Name>/ beside their archive
// <Name>.zip (scripts/make_sample_package.py). Each folder is opened as the package would be and
// its scenes and templates checked; the archive must hold exactly the folder's files.
void CheckPackages(const std::function<void(const std::string&)>& report, int& checked) {
  namespace fs = std::filesystem;
  const fs::path packages = engine::Resources::AssetsDir() / "packages";
  std::error_code ec;
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(packages, ec)) {
    if (entry.is_directory()) folders.push_back(entry.path());
  }
  std::sort(folders.begin(), folders.end());
  for (const fs::path& folder : folders) {
    const std::string shown = "assets/packages/" + folder.filename().string();
    engine::Resources::AddPackageFolder(folder);
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
      if (!entry.is_regular_file()) continue;
      const fs::path rel = entry.path().lexically_relative(folder);
      files.insert(rel.generic_string());
      if (entry.path().extension() != ".json") continue;
      const std::string top = rel.begin()->string();
      const std::string stem = entry.path().stem().string();
      const std::string inside = rel.parent_path().generic_string();
      try {
        if (top == "scenes") {
          engine::SceneManager::CheckScene(stem);
        } else if (top == "ui" || top == "prefabs") {
          engine::Resources::Check(inside + "/" + stem);
        } else if (top == "animations") {
          engine::AnimatorController::Load("Animations/" + rel.lexically_relative("animations").replace_extension().generic_string());
        } else if (rel == engine::PackageManifest::kFileName) {
          std::string error;
          const engine::Json& j = engine::Resources::LoadJsonFile(entry.path());
          if (!engine::PackageManifest::Parse(j.dump(), error)) throw engine::DataError(shown + "/manifest.json: " + error);
        } else {
          engine::Resources::LoadJsonFile(entry.path());
        }
        ++checked;
      } catch (const engine::DataError& e) {
        report(e.what());
      }
    }
    std::string error;
    const fs::path zip = folder.string() + ".zip";
    auto archive = engine::PackageArchive::Open(zip, {}, error);
    if (!archive) {
      report(shown + ".zip " + error + ": run python3 scripts/make_sample_package.py");
      continue;
    }
    std::set<std::string> packed;
    for (const auto& e : archive->entries()) {
      if (e.folder) continue;
      packed.insert(e.name);
      std::string readError, fileError;
      auto bytes = archive->ReadEntry(e, readError);
      auto file = engine::BoundedFile::Read(folder / e.name, engine::PackageLimits{}.maxEntryBytes, fileError);
      if (!bytes || !file || *bytes != *file) {
        report(shown + ".zip: '" + e.name + "' differs from " + shown + "/: run python3 scripts/make_sample_package.py");
      }
    }
    for (const std::string& f : files) {
      if (!packed.count(f)) report(shown + ".zip lacks '" + f + "': run python3 scripts/make_sample_package.py");
    }
    ++checked;
  }
}

}  // namespace

bool CheckDataFile(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  const fs::path rel = file.lexically_relative(engine::Resources::AssetsDir());
  const std::string folder = rel.begin()->string();
  const std::string resource = rel.parent_path().string();
  const std::string stem = file.stem().string();
  try {
    if (folder == "scenes") {
      if (stem == "build" || stem == "not_built_yet") return false;  // read by CheckBuildList
      engine::SceneManager::CheckScene(stem);
    } else if (folder == "ui" || folder == "prefabs") {
      // "ui/Btn/FDBtn.json" is the resource "UI/Btn/FDBtn"; the folder's case does not matter.
      std::string path = (resource.empty() ? stem : resource + "/" + stem);
      engine::Resources::Check(path);
    } else if (folder == "records") {
      CheckRecord(rel);
    } else if (folder == "animations") {
      // "animations/Deckhand.json" is the controller "Animations/Deckhand".
      fs::path inside = rel.lexically_relative("animations").replace_extension();
      engine::AnimatorController::Load("Animations/" + inside.generic_string());
    } else if (rel == std::filesystem::path("host") / "channel.json") {
      CheckChannel(file, rel);
    } else if (rel == std::filesystem::path("settings") / "content_packages.json") {
      // The web build packs what each package holds: every hold must be there to pack.
      for (const engine::DeferredPackage& p : engine::ReadDeferredPackages(file)) {
        for (const std::string& hold : p.holds) {
          if (!fs::exists(engine::Resources::AssetsDir() / hold)) {
            throw engine::DataError(rel.generic_string() + ": the package " + p.name + " holds '" + hold.substr(0, 120) +
                                    "', which is not in assets/");
          }
        }
      }
    } else {
      engine::Resources::LoadJsonFile(file);  // settings and host files: syntax at least
    }
  } catch (const engine::Json::exception& e) {
    // A reader that asked the JSON library for a value of the wrong kind: still a fault of this file.
    throw engine::DataError(rel.generic_string() + ": " + e.what());
  }
  return true;
}

int CheckAllData() {
  int faults = 0, checked = 0;
  auto report = [&](const std::string& what) {
    std::fprintf(stderr, "data error: %s\n", what.c_str());
    ++faults;
  };
  try {
    CheckBuildList(report);
  } catch (const engine::DataError& e) {
    report(e.what());
  }
  const std::filesystem::path assets = engine::Resources::AssetsDir();
  for (const std::filesystem::path& file : engine::Resources::AllDataFiles()) {
    if (file.lexically_relative(assets).begin()->string() == "packages") continue;  // checked below, each as its package
    try {
      if (CheckDataFile(file)) ++checked;
    } catch (const engine::DataError& e) {
      report(e.what());
    }
  }
  // Pictures are decoded when first drawn, not when the data naming them is read.
  for (const std::string& sprite : engine::Sprites::Undecodable()) {
    report("sprite '" + sprite + "' is not a readable picture (its file could not be decoded)");
  }
  // Last, as an opened package lies over assets/ for the rest of the check.
  CheckPackages(report, checked);
  // Where the data was read: an installed game reads its own copy, not a source tree's.
  std::printf("data check: the data in %s\n", engine::Resources::AssetsDir().string().c_str());
  std::printf("data check: %d %s, %d %s\n", checked, checked == 1 ? "file" : "files", faults,
              faults == 1 ? "fault" : "faults");
  return faults == 0 ? 0 : 2;
}

}  // namespace deckhand
