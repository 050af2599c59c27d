#pragma once
// The loading scene of content packages: on start it asks the host for the package paths
// ("onAbPath"), opens the packages in list order from the package cache while `LodingImage`
// fills, and then loads `sceneName`, which may come from one of the packages.
//
// Each package n of N runs its own fill routine beside the loading: from 0.05 in steps of 0.05 every
// 0.01 s of game time until the fill passes n / N. An empty path is skipped. The first package that
// fails is logged with its reason and stops the loading there: later paths are not asked for and
// no scene loads; the packages opened before it stay open, and a failed one opens nothing. A
// package whose data has a fault (a scene or template the loader refuses) counts as failed: it is
// taken back out and out of the cache, and the game plays on in this scene.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace deckhand {

class LoadFromFileExample : public engine::Component {
 public:
  std::vector<std::string> PathArr;  // the paths of the host's last answer
  std::string sceneName;             // loaded once every package is open
  engine::Handle<engine::Image> LodingImage;
  // Optional: the scene's line about the loading, which says so when a package fails.
  engine::Handle<engine::Text> LoadText;

  void Start() override;
  // Opens the packages of PathArr one after another, then calls `action`.
  engine::Routine LoadScene(std::function<void()> action);
  // Fills LodingImage for package `count` of `total`.
  engine::Routine ImageUpdate(int count, int total);
  void StartGame();

 private:
  void ShowFailure();
};

}  // namespace deckhand
