/*
 * Forwards the world's frame and reset hooks to the one TweenManager.
 */
#include "engine/tween/tween_system.h"

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace engine {

void TweenSystem::AdvanceTweens(float scaledDelta, float unscaledDelta) {
  TweenManager::Instance().Update(scaledDelta, unscaledDelta);
}

void TweenSystem::OnWorldReset() { TweenManager::Instance().Reset(); }

void InstallTweens() {
  // Static, because the world is given its address.
  static TweenSystem system;
  World::Instance().AddSystem(&system);
}

}  // namespace engine
