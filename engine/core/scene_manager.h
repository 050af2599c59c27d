#pragma once
// Scenes: JSON files under assets/scenes/, loaded by name or by build index (the order of
// assets/scenes/build.json). A load requested during a frame takes effect at that frame's end.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

struct Scene {
  std::string name;
  int buildIndex = -1;
};

class SceneManager {
 public:
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  // Loads at once (program start, tests). Throws DataError on a fault in the scene's data.
  static void LoadSceneNow(const std::string& name);
  // Builds the scene without running it and drops it again; throws DataError on a fault.
  static void CheckScene(const std::string& name);
  static bool Exists(const std::string& name);
  static bool HasPendingLoad();
  static void ApplyPendingLoad();

  static const Scene& GetActiveScene();
  // Scenes loaded since the program started (the renderer lets the textures of a screen left go).
  static std::uint64_t LoadCount();
  static const std::vector<std::string>& BuildList();
  static int BuildIndexOf(const std::string& name);

  // After the new scene's objects are created and woken, before their Start.
  static Event<const Scene&>& sceneLoaded();
  static void Reset();
};

}  // namespace engine
