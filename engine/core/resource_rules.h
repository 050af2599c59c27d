#pragma once
// Checks for settings that name object templates by resource path: a typo in a path is found
// when the data is read, not when the template is first made.
//
//   Setting("objectsToSpawn", &ObjectSpawner::objectsToSpawn).Check(ExistingTemplates())
#include <string>
#include <vector>

#include "engine/core/resources.h"

namespace engine {

// One path; an empty one means "none yet" and is allowed.
inline auto ExistingTemplate() {
  return [](const std::string& path) -> std::string {
    return path.empty() || Resources::Exists(path) ? "" : "no template '" + path + "' under assets";
  };
}

// Every path of a list, none empty.
inline auto ExistingTemplates() {
  return [](const std::vector<std::string>& paths) -> std::string {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (paths[i].empty()) return "entry " + std::to_string(i) + " is empty";
      if (!Resources::Exists(paths[i])) return "entry " + std::to_string(i) + ": no template '" + paths[i] + "' under assets";
    }
    return "";
  };
}

}  // namespace engine
