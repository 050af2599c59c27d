#pragma once
// VirtualCamera: one possible view of the scene. It follows its target (offset, and damped when
// damping is set) with the lens size it is given, and keeps inside the bounds of a
// CameraConfiner2D on the same object. It does not draw anything itself: the CameraBrain on the
// main camera shows the live virtual camera (the highest priority; among equals, the one enabled
// last) and blends when that changes or when its follow target changes.
#include <cstdint>
#include <vector>

#include "engine/camera/camera_state.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class VirtualCamera : public Component {
 public:
  Handle<Transform> follow;   // none: the view stays where the camera object is
  float orthographicSize = 5;  // the lens: half the view's height in world units
  int priority = 10;
  Vec2 followOffset;
  // Seconds the view takes to close all but 1% of the gap to the target, per axis; 0 follows rigidly.
  Vec2 damping;

  // The view as of the last update.
  const CameraState& State() const { return state_; }
  // Advances the view by `deltaTime` for a screen of `aspect` (width / height). Returns true when
  // the follow target differs from the last update's; the view then jumps to the new target, so
  // that the brain's blend is the only motion.
  bool UpdateState(float deltaTime, float aspect);

  // Enabled virtual cameras on active objects.
  static const std::vector<VirtualCamera*>& Enabled();
  std::uint64_t enabledOrder() const { return enabledOrder_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  CameraState state_;
  Vec2 rawPosition_;  // before the confiner
  const Transform* lastFollow_ = nullptr;
  bool hasState_ = false;
  std::uint64_t enabledOrder_ = 0;
};

}  // namespace engine
