/*
 * Checks an unpacked package's JSON files in two passes that share one sorted file walk and stop
 * at the first fault. The scan parses each file and counts the objects it describes without
 * building any. The later check picks a loader by the file's top folder and lets the game's own
 * code judge the content. Faults come back as text, with data errors caught here.
 */
#include "engine/packages/package_content.h"

#include <algorithm>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/bounded_file.h"
#include "engine/core/data_error.h"
#include "engine/core/object_builder.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The package's data files, in a fixed order, with the folder each lies in ("scenes", "ui", ...).
struct DataFile {
  fs::path file;
  fs::path relative;
  std::string top;
};

std::vector<DataFile> DataFiles(const fs::path& folder) {
  std::vector<DataFile> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    const fs::path rel = it->path().lexically_relative(folder);
    // A file at the root has its own name as `top`: manifest.json matches no folder, so the scan
    // only parses it.
    out.push_back({it->path(), rel, rel.begin()->string()});
  }
  // Directory iteration has no set order; sorting makes the first fault reported the same on each
  // run.
  std::sort(out.begin(), out.end(), [](const DataFile& a, const DataFile& b) { return a.relative < b.relative; });
  return out;
}

// Objects described by `roots` and their children, counted without recursion; stops past `cap`.
std::size_t ObjectsIn(std::vector<const Json*> pending, std::size_t cap) {
  std::size_t count = 0;
  // Ends at cap + 1, enough for the caller's `>` test: with a cap of 3 and five objects it returns
  // 4, leaving the fifth unvisited.
  while (!pending.empty() && count <= cap) {
    const Json* def = pending.back();
    pending.pop_back();
    if (!def->is_object()) continue;
    ++count;
    if (auto kids = def->find("children"); kids != def->end() && kids->is_array()) {
      for (const Json& kid : *kids) pending.push_back(&kid);
    }
  }
  return count;
}

}  // namespace

std::string ScanPackageData(const fs::path& folder) {
  for (const DataFile& f : DataFiles(folder)) {
    const std::string shown = f.relative.generic_string();
    try {
      std::string error;
      auto text = BoundedFile::Read(f.file, kMaxPackageDataFileBytes, error);
      if (!text) return shown + ": " + error;
      const Json doc = Resources::ParseJson(*text, shown);
      std::vector<const Json*> roots;
      // A scene lists its roots under "objects", while a ui or prefab file is itself the root.
      // Files elsewhere leave `roots` empty and count 0. The cap applies to each file, not to the
      // package's total.
      if (f.top == "scenes" && doc.is_object()) {
        if (auto objects = doc.find("objects"); objects != doc.end() && objects->is_array()) {
          for (const Json& o : *objects) roots.push_back(&o);
        }
      } else if (f.top == "ui" || f.top == "prefabs") {
        roots.push_back(&doc);
      }
      if (ObjectsIn(std::move(roots), ObjectBuilder::kMaxObjects) > ObjectBuilder::kMaxObjects) {
        return shown + ": " + ObjectBuilder::TooManyObjectsReason();
      }
    } catch (const DataError& e) {
      return e.what();
    }
  }
  return "";
}

std::vector<fs::path> PackageDataFiles(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const DataFile& f : DataFiles(folder)) out.push_back(f.file);
  return out;
}

std::string CheckPackageFile(const fs::path& folder, const fs::path& file) {
  const fs::path relative = file.lexically_relative(folder);
  const std::string top = relative.begin()->string();
  const std::string stem = file.stem().string();
  try {
    if (top == "scenes") {
      SceneManager::CheckScene(stem);
    } else if (top == "ui" || top == "prefabs") {
      Resources::Check(relative.parent_path().generic_string() + "/" + stem);
    } else if (top == "animations") {
      // The loader takes a name without extension: animations/npc/walk.json becomes
      // "Animations/npc/walk".
      AnimatorController::Load("Animations/" + relative.lexically_relative("animations").replace_extension().generic_string());
    }
  } catch (const DataError& e) {
    return e.what();
  } catch (const Json::exception& e) {
    // The JSON library's message doesn't know the file, so its path is put in front.
    return relative.generic_string() + ": " + e.what();
  }
  return "";
}

std::string CheckPackageContent(const fs::path& folder) {
  for (const fs::path& file : PackageDataFiles(folder)) {
    if (std::string fault = CheckPackageFile(folder, file); !fault.empty()) return fault;
  }
  return "";
}

}  // namespace engine
