#pragma once
// "FishScene", the fish table: the fish panel, refreshed on every change of the table's value;
// the knife held still while the finishing panel is open; the table's scene-entry request after
// 1 s.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace deckhand {

class ScalingSceneManager;

class FishScene : public engine::Component {
 public:
  engine::Handle<ScalingSceneManager> sceneManager;

  void Start() override;
  void ShowAd();
};

}  // namespace deckhand
