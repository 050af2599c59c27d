#include "app/data_check.h"

#include <cctype>
#include <cstdio>

#include "engine/anim/animator_controller.h"
#include "engine/core/object_builder.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "fishing/records.h"
#include "fishing/upgrade_records.h"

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
  if (kind == "fish") Records::Load<FishItem>(resource);
  else if (kind == "hooks") Records::Load<HookItem>(resource);
  else if (kind == "rods") Records::Load<RodItem>(resource);
  else if (kind == "knives") Records::Load<Knife>(resource);
  else if (kind == "customers") Records::Load<Customer>(resource);
  else if (kind == "upgrades" && name == "Hooks") Records::Load<HookUpgradeLine>(resource);
  else if (kind == "upgrades" && name == "Rods") Records::Load<RodUpgradeLine>(resource);
  else if (kind == "upgrades" && name == "Knives") Records::Load<KnifeUpgradeLine>(resource);
  else if (kind == "upgrades") throw engine::DataError(rel.string() + ": the shop's upgrade lines are Hooks, Rods and Knives");
  else throw engine::DataError(rel.string() + ": no record kind '" + kind + "'");
}

}  // namespace

int CheckAllData() {
  namespace fs = std::filesystem;
  const fs::path assets = engine::Resources::AssetsDir();
  int faults = 0, checked = 0;
  auto report = [&](const std::string& what) {
    std::fprintf(stderr, "data error: %s\n", what.c_str());
    ++faults;
  };
  try {
    engine::SceneManager::BuildList();
  } catch (const engine::DataError& e) {
    report(e.what());
  }
  for (const fs::path& file : engine::Resources::AllDataFiles()) {
    fs::path rel = file.lexically_relative(assets);
    std::string folder = rel.begin()->string();
    std::string resource = rel.parent_path().string();
    std::string stem = file.stem().string();
    try {
      if (folder == "scenes") {
        if (stem == "build") continue;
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
      } else {
        engine::Resources::LoadJsonFile(file);  // settings and host files: syntax at least
      }
      ++checked;
    } catch (const engine::DataError& e) {
      report(e.what());
    }
  }
  std::printf("data check: %d files, %d faults\n", checked, faults);
  return faults == 0 ? 0 : 2;
}

}  // namespace deckhand
