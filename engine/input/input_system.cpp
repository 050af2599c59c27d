/*
 * Connects Input to the world: the single InputSystem instance forwards the frame's input step to
 * BeginFrame and a world reset to Reset.
 */
#include "engine/input/input_system.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {

InputSystem& InputSystem::Instance() {
  static InputSystem system;
  return system;
}

void InputSystem::ReadInput() { Input::BeginFrame(); }

void InputSystem::OnWorldReset() { Input::Reset(); }

void InstallInput() { World::Instance().AddSystem(&InputSystem::Instance()); }

}  // namespace engine
