#pragma once
// CameraBrain: sits on the main camera and shows the live virtual camera through it, writing the
// Camera's position (its z is kept) and orthographicSize in LateUpdate. When the live virtual
// camera changes, or the live one is given another follow target, the brain blends from the view
// shown at that moment to the new one with `defaultBlend` (read at that moment: the last blend set
// before the change wins). Blends run on scaled time unless `ignoreTimeScale` is set. Without any
// enabled virtual camera the camera is left where it is.
#include "engine/camera/camera_blend.h"
#include "engine/camera/camera_state.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class VirtualCamera;

class CameraBrain : public Component {
 public:
  CameraBlendDefinition defaultBlend;
  bool ignoreTimeScale = false;

  VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
  bool IsBlending() const { return blending_; }
  // The view last written to the camera.
  const CameraState& CurrentState() const { return output_; }

  void LateUpdate() override;

 private:
  VirtualCamera* PickLive() const;
  void Show();

  Handle<VirtualCamera> live_;
  CameraState output_;
  CameraState blendFrom_;
  CameraBlendDefinition blend_;
  float blendElapsed_ = 0;
  bool blending_ = false;
  bool hasOutput_ = false;
  bool reportedNoCamera_ = false;
};

}  // namespace engine
