#pragma once
// The boat scene's one owner of the camera rig: what the camera follows and with which blend it
// moves there, the bounds it keeps inside, and its zoom. The first live manager is the instance
// (any other one destroys its own object); it lives as long as its scene.
//
// It follows the dives of the scene's hook launchers by listening to them: the hook (linear, 1 s)
// when a dive starts, the launcher's parent (linear, 1 s) when a dive ends, and the launcher's
// `playerTransform` (ease-in-out, 1 s) on every entry into Idle, which comes last at a dive's end.
#include <vector>

#include "engine/camera/animation_curve.h"
#include "engine/camera/camera_blend.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_confiner_2d.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace deckhand {

class HookLauncher;

class CameraManager : public engine::Component {
 public:
  static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

  static CameraManager* Instance();

  engine::Handle<engine::Transform> defaultTarget;  // the boat
  float defaultCameraZoom = 8.5f;
  float defaultCameraZoomSpeed = 1;  // for scene bindings; no operation reads it
  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::CameraBlendStyle defaultBlendStyle = engine::CameraBlendStyle::EaseInOut;
  float defaultBlendTime = 1;
  engine::Handle<engine::CameraBrain> cameraBrain;
  engine::Handle<engine::VirtualCamera> virtualCamera;
  engine::Handle<engine::CameraConfiner2D> cameraConfiner;
  engine::RoutineId zoomCameraRoutine = 0;

  static constexpr float kFollowBlendTime = 1.0f;  // seconds, for every launcher-driven change

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  // Listens to every hook launcher of the scene not listened to yet (done when the manager is
  // enabled and when it starts, so launchers made with it or before its start are followed).
  void FollowLaunchers();

  // Follow `target` (none: hold the view); the brain blends there with `blendStyle` over `time`.
  void ChangeCameraTarget(engine::Transform* target, engine::CameraBlendStyle blendStyle, float time);
  void resetCameraTarget() { resetCameraTarget(defaultBlendTime); }
  void resetCameraTarget(float time);
  // Stops a running zoom where it stands, then zooms to `zoomValue` over `zoomSpeed` seconds.
  void ChangeCameraZoom(float zoomValue, float zoomSpeed);
  void resetCameraZoom();
  void resetCameraZoom(float zoomSpeed) { ChangeCameraZoom(defaultCameraZoom, zoomSpeed); }

 private:
  void Follow(HookLauncher& launcher);
  engine::Routine ZoomCamera(float zoomValue, float zoomSpeed);
  float LensSize() const;
  void SetLensSize(float size);

  std::vector<engine::Handle<HookLauncher>> followed_;
};

}  // namespace deckhand
