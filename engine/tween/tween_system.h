#pragma once
// Advances every tween once a frame, after late update, each on its own clock.
#include "engine/core/engine_system.h"

namespace engine {

class TweenSystem : public EngineSystem {
 public:
  void AdvanceTweens(float scaledDelta, float unscaledDelta) override;
  void OnWorldReset() override;
};

void InstallTweens();

}  // namespace engine
