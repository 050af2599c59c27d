/*
 * Tells whether a scene or panel must wait for a content package, and where that package is
 * fetched from. The table is read at the first question after a start, a Reset or a SetSource, and
 * not at all while the source is empty. ReadDeferredPackages checks it as a whole, so one bad
 * entry means that no screen waits. The names of opened packages are kept apart from the table: a
 * change of source rereads the table but forgets nothing that was opened.
 */
#include "engine/packages/deferred_packages.h"

#include <algorithm>
#include <set>

#include "engine/core/data_error.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/resources.h"
#include "engine/packages/package_archive.h"

namespace engine {
namespace {

// An empty list passes; an entry that is not a string, or is an empty one, throws. `where` starts
// the message, so it has to name the file and the key.
std::vector<std::string> Texts(const Json& list, const std::string& where) {
  if (!list.is_array()) throw DataError(where + " is not a list");
  std::vector<std::string> out;
  for (const Json& item : list) {
    if (!item.is_string() || item.get_ref<const std::string&>().empty()) throw DataError(where + " holds an entry that is no name");
    out.push_back(item.get<std::string>());
  }
  return out;
}

DeferredPackage ReadPackage(const Json& j, const std::string& where) {
  if (!j.is_object()) throw DataError(where + " is not an object");
  DeferredPackage p;
  for (const auto& [key, value] : j.items()) {
    if (key == "name") {
      // The package's manifest carries the same name, under the manifest's rules.
      std::string error;
      // The manifest's own parser judges the name, inside a minimal manifest at version 1, so both
      // places keep one rule. Its error text is dropped for the message below.
      if (!value.is_string() || !PackageManifest::Parse(Json{{"name", value}, {"version", 1}}.dump(), error)) {
        throw DataError(where + ": \"name\" must be 1 to 64 letters, digits, '.', '_' or '-'");
      }
      p.name = value.get<std::string>();
    } else if (key == "scenes") {
      p.scenes = Texts(value, where + " \"scenes\"");
    } else if (key == "panels") {
      p.panels = Texts(value, where + " \"panels\"");
    } else if (key == "holds") {
      p.holds = Texts(value, where + " \"holds\"");
    } else if (key == "digest") {
      if (!value.is_string() || value.get_ref<const std::string&>().find_first_not_of("0123456789abcdef") != std::string::npos) {
        throw DataError(where + ": \"digest\" must be hexadecimal digits");
      }
      p.digest = value.get<std::string>();
    } else if (key == "titleEnglish" || key == "titleChinese") {
      if (!value.is_string()) throw DataError(where + ": \"" + key + "\" must be a text");
      (key == "titleEnglish" ? p.titleEnglish : p.titleChinese) = value.get<std::string>();
    } else if (key != "comment") {
      throw DataError(where + " has the key \"" + key.substr(0, 64) +
                      "\", which is not one (name, scenes, panels, holds, digest, titleEnglish, titleChinese)");
    }
  }
  // Checked after the loop, since keys come in any order and a missing one only leaves its field
  // empty.
  if (p.name.empty()) throw DataError(where + " has no \"name\"");
  if (p.holds.empty()) throw DataError(where + " (" + p.name + ") holds nothing");
  for (const std::string& hold : p.holds) {
    // What a package may hold: the archive's rules for a file's or folder's name (a last part
    // without an extension names a folder).
    const std::size_t slash = hold.rfind('/');
    // Only the part after the last slash is searched for a dot: "sprites/fish/table" has that
    // slash at 12, finds no dot from 13 on and is a folder, while "scenes/FishScene.json" is a
    // file.
    const bool folder = hold.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos;
    const std::string asEntry = folder ? hold + "/" : hold;
    if (std::string why = PackageArchive::CheckEntryName(asEntry); !why.empty()) {
      throw DataError(where + " (" + p.name + ") holds '" + hold.substr(0, 120) + "': " + why);
    }
  }
  return p;
}

}  // namespace

std::vector<DeferredPackage> ReadDeferredPackages(const std::filesystem::path& file) {
  const std::string shown = Resources::ShownName(file);
  const Json& j = Resources::LoadJsonFile(file);
  if (!j.is_object() || !j.contains("packages")) throw DataError(shown + ": expected { \"packages\": [...] }");
  for (const auto& [key, value] : j.items()) {
    if (key != "packages" && key != "comment") throw DataError(shown + ": unknown key \"" + key.substr(0, 64) + "\"");
  }
  const Json& list = j["packages"];
  if (!list.is_array()) throw DataError(shown + ": \"packages\" is not a list");
  std::vector<DeferredPackage> out;
  std::set<std::string> names, screens;
  for (std::size_t i = 0; i < list.size(); ++i) {
    DeferredPackage p = ReadPackage(list[i], shown + ": package " + std::to_string(i + 1));
    if (!names.insert(p.name).second) throw DataError(shown + ": the package name '" + p.name + "' is used twice");
    for (const auto* group : {&p.scenes, &p.panels}) {
      for (const std::string& screen : *group) {
        // The prefix lets a scene and a panel share a name. That no screen is listed twice is what
        // allows Needed to stop at its first match.
        if (!screens.insert((group == &p.scenes ? "scene " : "panel ") + screen).second) {
          throw DataError(shown + ": '" + screen + "' is in more than one package");
        }
      }
    }
    out.push_back(std::move(p));
  }
  return out;
}

DeferredPackages& DeferredPackages::Instance() {
  static DeferredPackages packages;
  return packages;
}

// Also forgets the source and the opened names, and ends the pointers that Needed handed out.
void DeferredPackages::Reset() { Instance() = DeferredPackages(); }

void DeferredPackages::SetSource(std::string source) {
  source_ = std::move(source);
  loaded_ = false;
}

const std::string& DeferredPackages::source() {
  // Unset and "" differ: an unset source asks the platform, while "" given to SetSource stays as
  // it is.
  if (!source_) source_ = PlatformDeferredSource();
  return *source_;
}

void DeferredPackages::Load() {
  // Set before reading, so a faulty table is logged once and not at every question.
  loaded_ = true;
  packages_.clear();
  if (source().empty()) return;
  const std::filesystem::path file = Resources::AssetsDir() / "settings" / "content_packages.json";
  try {
    packages_ = ReadDeferredPackages(file);
  } catch (const DataError& e) {
    // Without the table every screen opens as though its content were at hand.
    Log::Error(std::string(e.what()) + "; no screen waits for a content package");
  }
}

const DeferredPackage* DeferredPackages::Needed(const std::string& screen, bool scene) {
  if (!loaded_) Load();
  for (const DeferredPackage& p : packages_) {
    const auto& screens = scene ? p.scenes : p.panels;
    if (std::find(screens.begin(), screens.end(), screen) == screens.end()) continue;
    // The pointer leads into packages_ and holds until the next Load or Reset.
    return std::find(open_.begin(), open_.end(), p.name) == open_.end() ? &p : nullptr;
  }
  return nullptr;
}

const DeferredPackage* DeferredPackages::NeededForScene(const std::string& scene) { return Needed(scene, true); }
const DeferredPackage* DeferredPackages::NeededForPanel(const std::string& panel) { return Needed(panel, false); }

std::string DeferredPackages::PathOf(const DeferredPackage& package) {
  // The name follows the source directly, hence the '/' a source must end in. With the digest
  // "3f0c" a URL ends in "FishTable.zip?v=3f0c"; a local folder gets no such ending, as it would
  // count as part of the file's name.
  std::string path = source() + package.name + ".zip";
  // A new build's package is a new address, so the cache never serves an old one.
  if (!package.digest.empty() && path.find("://") != std::string::npos) path += "?v=" + package.digest;
  return path;
}

// The name is not looked up in the table, so it may be marked before the table is loaded.
void DeferredPackages::MarkOpen(const std::string& name) {
  if (std::find(open_.begin(), open_.end(), name) == open_.end()) open_.push_back(name);
}

namespace {
const ResetRegistration deferredReset("DeferredPackages", [] { DeferredPackages::Reset(); });
}  // namespace

}  // namespace engine
