#pragma once
// The three loading scenes close the panels that must not carry over, run the loading panel's
// bar and then load their target. They differ only in the target. A target whose content comes in
// a content package not yet open (engine/packages/deferred_packages.h) waits for the package; if
// it cannot be opened the player goes back to the scene they came from.
#include <string>

#include "engine/core/component.h"

namespace deckhand {

class LoadingSceneBase : public engine::Component {
 public:
  // The loading screen's title on the way (both empty: the screen's own).
  std::string titleEnglish;
  std::string titleChinese;

  void Start() override;
  virtual std::string TargetScene() const = 0;
  virtual std::string ReturnScene() const { return "MainScene"; }
};

class LoadScene : public LoadingSceneBase {
 public:
  std::string TargetScene() const override { return "GameScene"; }
};

class LoadFishScene : public LoadingSceneBase {
 public:
  std::string TargetScene() const override { return "FishScene"; }
  std::string ReturnScene() const override { return "GameScene"; }
};

class LoadHomeScene : public LoadingSceneBase {
 public:
  std::string TargetScene() const override { return "MainScene"; }
};

}  // namespace deckhand
