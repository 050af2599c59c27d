#pragma once
// The three loading scenes close the panels that must not carry over, run the loading panel's
// bar and then load their target. They differ only in the target.
#include <string>

#include "engine/core/component.h"

namespace deckhand {

class LoadingSceneBase : public engine::Component {
 public:
  void Start() override;
  virtual std::string TargetScene() const = 0;
};

class LoadScene : public LoadingSceneBase {
 public:
  std::string TargetScene() const override { return "GameScene"; }
};

class LoadFishScene : public LoadingSceneBase {
 public:
  std::string TargetScene() const override { return "FishScene"; }
};

class LoadHomeScene : public LoadingSceneBase {
 public:
  std::string TargetScene() const override { return "MainScene"; }
};

}  // namespace deckhand
