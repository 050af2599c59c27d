#pragma once
// Resources: data files under assets/, addressed by resource path. "UI/MainPanel" is
// assets/ui/MainPanel.json: the first segment is the folder in lower case, the rest as written.
#include <filesystem>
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
  // Builds and checks a template without keeping it; throws DataError on a fault.
  static void Check(const std::string& resource);

  // Every template and scene file below assets/, for the data check.
  static std::vector<std::filesystem::path> AllDataFiles();
};

}  // namespace engine
