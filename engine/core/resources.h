#pragma once
// Resources: data files under assets/, addressed by resource path. "UI/MainPanel" is
// assets/ui/MainPanel.json: the first segment is the folder in lower case, the rest as written.
// Opened content packages lie over assets/: a resource path resolves to the file of the latest
// package that has it, and to assets/ when none has.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"
#include "engine/core/game_object.h"

namespace engine {

using Json = nlohmann::json;

class Resources {
 public:
  static const std::filesystem::path& AssetsDir();
  static void SetAssetsDir(std::filesystem::path dir);

  // The file of a resource path, trying each extension in turn; nullopt when none exists.
  static std::optional<std::filesystem::path> FileFor(const std::string& resource,
                                                      std::initializer_list<const char*> extensions);
  static bool Exists(const std::string& resource);  // a template (.json) at that path

  // Adds the folder of an opened package (laid out as assets/) ahead of every earlier one, for the
  // rest of the run; a folder added before stays where it is. Caches of resources by path are
  // emptied, so that the package's files are the ones read from now on.
  static void AddPackageFolder(std::filesystem::path folder);
  // Takes a package folder out again (a package refused after it was opened); caches are emptied.
  static void RemovePackageFolder(const std::filesystem::path& folder);
  static const std::vector<std::filesystem::path>& PackageFolders();  // latest first
  // Called whenever a package folder is added: caches keyed by resource path register here.
  struct CacheRegistration {
    explicit CacheRegistration(std::function<void()> clear);
  };
  // "assets/scenes/X.json", or "<package folder>/scenes/X.json": a file's name for messages.
  static std::string ShownName(const std::filesystem::path& file);

  // Parsed once and cached. Throws DataError naming the file and the place of a syntax error.
  static const Json& LoadJsonFile(const std::filesystem::path& file);
  // Parses JSON text; a syntax error throws DataError "<name>: syntax error at line L, column C:
  // <reason>", counting columns in characters from 1.
  static Json ParseJson(const std::string& text, const std::string& name);
  static void ClearCache();

  // Builds a template's object tree under `parent` (keeping the template's local layout), resolves
  // its references and then runs the creation hooks of the whole tree. Throws DataError.
  static GameObject* Instantiate(const std::string& resource, Transform* parent = nullptr);
  template <typename T>
  static T* Instantiate(const std::string& resource, Transform* parent = nullptr) {
    GameObject* g = Instantiate(resource, parent);
    return g ? g->GetComponent<T>() : nullptr;
  }
  // The same for a definition made in memory, e.g. {"template": "Prefabs/Fish/Fish", "settings":
  // {...}}; `shownName` stands for its file in messages.
  static GameObject* InstantiateDefinition(const Json& def, const std::string& shownName, Transform* parent = nullptr);
  // Builds and checks a template without keeping it; throws DataError on a fault.
  static void Check(const std::string& resource);
  static void CheckDefinition(const Json& def, const std::string& shownName);

  // Every template and scene file below assets/, for the data check.
  static std::vector<std::filesystem::path> AllDataFiles();
};

}  // namespace engine
