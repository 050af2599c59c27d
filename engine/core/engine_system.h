#pragma once
// A module that takes part in the frame (physics, tweens, input, rendering, the host link).
// The world calls each registered system at its place in the frame order.
namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Messages that arrived since the last frame are delivered here.
  virtual void DeliverMessages() {}
  virtual void ReadInput() {}
  // After the physics-step hooks of one fixed step.
  virtual void PhysicsStep(float /*fixedDelta*/) {}
  // After the update hooks, routines and delayed calls, before late update: animators sample here.
  virtual void AnimationStep(float /*scaledDelta*/, float /*unscaledDelta*/) {}
  // After the late-update hooks.
  virtual void LateFrame() {}
  virtual void AdvanceTweens(float /*scaledDelta*/, float /*unscaledDelta*/) {}
  virtual void Draw() {}
  // The world dropped every object (tests reset it between cases).
  virtual void OnWorldReset() {}
};

}  // namespace engine
