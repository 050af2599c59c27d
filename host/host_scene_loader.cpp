/*
 * Screens the host's scene requests: a load reaches the SceneManager only when a JSON file of that
 * name is found under Scenes/. A build index is first turned into a name and then takes the same
 * path.
 */
#include "host/host_scene_loader.h"

#include "engine/core/data_error.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"

namespace deckhand {

bool HostSceneLoader::LoadByName(const std::string& name) {
  if (name.empty() || !engine::Resources::FileFor("Scenes/" + name, {".json"})) {
    engine::Log::Error("the host asked for the scene '" + name + "', which this build does not have: not loaded");
    return false;
  }
  engine::SceneManager::LoadScene(name);
  return true;
}

bool HostSceneLoader::LoadByBuildIndex(int buildIndex) {
  std::string name;
  try {
    const auto& list = engine::SceneManager::BuildList();
    // Tested before the cast to size_t, where -1 would become a huge index. With three scenes
    // listed, 0 to 2 pass.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
      engine::Log::Error("the host asked for the scene of build index " + std::to_string(buildIndex) +
                         ", which this build does not have: not loaded");
      return false;
    }
    name = list[static_cast<std::size_t>(buildIndex)];
  } catch (const engine::DataError& e) {
    engine::Log::Error(std::string("the host asked for a scene by build index, but the build list cannot be read: ") +
                       e.what());
    return false;
  }
  // Being in the build list does not prove that the file exists, so the name is checked again.
  return LoadByName(name);
}

}  // namespace deckhand
