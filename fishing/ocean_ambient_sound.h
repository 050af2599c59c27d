#pragma once
// The hooks for an ambience that changes between above water (the launcher enters Idle) and
// under water (it enters Firing). Both are silent in this game; the launcher is looked for under
// "PlayerBoat" on start and, while the boat scene runs without one, every frame.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace deckhand {

class HookLauncher;

class OceanAmbientSound : public engine::Component {
 public:
  engine::Handle<deckhand::HookLauncher> HookLauncher;

  void Start() override;
  void Update() override;

  void FindHookLauncher();
  void playAbovewater() {}
  void playUnderwater() {}
};

}  // namespace deckhand
