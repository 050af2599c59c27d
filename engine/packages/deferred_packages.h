#pragma once
// Content that a platform fetches when it is first needed rather than before the first frame:
// the table assets/settings/content_packages.json names each package, the scenes and panels that
// need it open, and the files and folders of assets/ it holds (which the web build packs into
// "packages/<name>.zip" beside the page, leaving them out of the first package).
//
//   { "packages": [ {"name": "FishTable", "scenes": ["FishScene"], "panels": ["FishPanel"],
//                    "holds": ["scenes/FishScene.json", "sprites/fish/table"]} ] }
//
// Where the packages come from is the platform's (deferred_source.cpp: the desktop holds all of
// assets/, so nothing is deferred; deferred_source_web.cpp: the page's packages/ folder). A tool
// or test may name a source of its own. A package once opened stays open for the run.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DeferredPackage {
  std::string name;
  std::vector<std::string> scenes;
  std::vector<std::string> panels;
  // Paths below assets/ under the package archive's rules: a file by its name with its extension
  // ("sprites/world/TableTop.png"), else a folder ("sprites/fish/table").
  std::vector<std::string> holds;
  std::string digest;              // optional: set by the web build to the archive's digest
  std::string titleEnglish;        // optional: the loading screen's title while it comes
  std::string titleChinese;
};

// The table's packages; throws DataError naming the file and the fault.
std::vector<DeferredPackage> ReadDeferredPackages(const std::filesystem::path& file);

class DeferredPackages {
 public:
  static DeferredPackages& Instance();
  static void Reset();

  // The package that must be opened before the scene loads or the panel shows; nullptr when the
  // platform holds its content from the start, or the package is open already.
  const DeferredPackage* NeededForScene(const std::string& scene);
  const DeferredPackage* NeededForPanel(const std::string& panel);
  // Where the package is fetched from: a URL or file below the source.
  std::string PathOf(const DeferredPackage& package);
  void MarkOpen(const std::string& name);

  // Replaces the platform's source: a folder or URL ending in '/', holding "<name>.zip" of each
  // package of the table; "" defers nothing.
  void SetSource(std::string source);
  const std::string& source();

 private:
  const DeferredPackage* Needed(const std::string& screen, bool scene);
  void Load();

  bool loaded_ = false;
  std::optional<std::string> source_;
  std::vector<DeferredPackage> packages_;
  std::vector<std::string> open_;
};

// The platform's source of deferred packages ("" where everything is at hand).
std::string PlatformDeferredSource();

}  // namespace engine
