/*
 * Picks the live virtual camera each frame, advances it, and writes its view or a blend towards it
 * to the Camera. LateUpdate keeps the shown view in `output_`, which is both what Show writes and
 * where the next blend starts.
 */
#include "engine/camera/camera_brain.h"

#include "engine/camera/virtual_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace engine {

DECKHAND_REGISTER_COMPONENT(CameraBrain, Component, Setting("defaultBlend", &CameraBrain::defaultBlend),
                            Setting("ignoreTimeScale", &CameraBrain::ignoreTimeScale));

VirtualCamera* CameraBrain::PickLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : VirtualCamera::Enabled()) {
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->enabledOrder() > best->enabledOrder())) {
      best = v;
    }
  }
  return best;
}

void CameraBrain::LateUpdate() {
  VirtualCamera* live = PickLive();
  if (!live) return;
  float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  // Added before a change is looked for, so a blend started in this frame begins at 0 and does not
  // count the frame before it.
  if (blending_) blendElapsed_ += dt;
  bool newTarget = live->UpdateState(dt, aspect);
  // Compared before `live_` is overwritten on the next line; swapped, a change of camera would go
  // unnoticed.
  bool newCamera = live != live_.Get();
  live_ = live;
  if (!hasOutput_) {
    // The first view is shown as it is: there is nothing to blend from.
    hasOutput_ = true;
    output_ = live->State();
    Show();
    return;
  }
  if (newTarget || newCamera) {
    // IsCut also covers a time of 0, so the division by `blend_.time` below has a positive
    // divisor.
    blending_ = !defaultBlend.IsCut();
    // A copy, so later changes to `defaultBlend` leave the running blend alone.
    blend_ = defaultBlend;
    // The shown view, even halfway through another blend, so an interrupted blend goes on without
    // a jump.
    blendFrom_ = output_;
    blendElapsed_ = 0;
  }
  if (blending_) {
    // Frame times summed in floats fall a hair short of the blend's time; that is the end.
    float t = blendElapsed_ + 1e-5f >= blend_.time ? 1.0f : Clamp01(blendElapsed_ / blend_.time);
    // The end point is read anew each frame, so the blend lands on a camera that is still moving.
    output_ = CameraState::Lerp(blendFrom_, live->State(), BlendWeight(blend_.style, t));
    if (t >= 1) blending_ = false;
  } else {
    output_ = live->State();
  }
  Show();
}

void CameraBrain::Show() {
  Camera* camera = GetComponent<Camera>();
  if (!camera) {
    // Logged once per brain, as this runs every frame.
    if (!reportedNoCamera_) Log::Warning("CameraBrain on '" + gameObject().name + "' has no Camera to drive");
    reportedNoCamera_ = true;
    return;
  }
  Transform& t = camera->transform();
  t.SetPosition({output_.position.x, output_.position.y, t.position().z});
  camera->orthographicSize = output_.orthographicSize;
}

}  // namespace engine
