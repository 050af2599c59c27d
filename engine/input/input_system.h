#pragma once
// The frame loop's side of input: once per frame, at the input step, the fed events become this
// frame's state. The program (window or scenario runner) calls InstallInput() once at start-up;
// the UI's EventSystem::Install() does it too. Installing twice is harmless.
#include "engine/core/engine_system.h"

namespace engine {

class InputSystem : public EngineSystem {
 public:
  static InputSystem& Instance();
  void ReadInput() override;
  // Tests reset the world between cases; held keys and fingers must not leak into the next one.
  void OnWorldReset() override;
};

// Registers the input system with the world (idempotent).
void InstallInput();

}  // namespace engine
