/*
 * Turns launcher events and zoom requests into changes on two objects: the virtual camera, which
 * holds the follow target and the lens size, and the brain on the main camera, which holds the
 * blend. Awake claims the instance and finds both, OnEnable and Start subscribe to launchers, and
 * Start then sets the bounds, the default target and the zoom. Both cameras are reached through
 * handles tested at the point of use, so a missing one turns its part into a no-op.
 */
#include "hub/camera_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/core/single_instance.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "fishing/hook_launcher.h"

namespace deckhand {
namespace {
engine::SingleInstance<CameraManager> instance("CameraManager");
}

CameraManager* CameraManager::Instance() { return instance.Get(); }

void CameraManager::Awake() {
  engine::World& world = engine::World::Instance();
  // A manager that loses the claim leaves here, before its camera handles are filled.
  if (!instance.Claim(*this)) return;
  // Scene-scoped on purpose: a manager kept across loads would hold the rig, the bounds and the
  // boat of a scene that is gone, and its virtual camera would take over the fish table's view.
  engine::GameObject* mainCamera = world.FindWithTag(MAIN_CAMERA_TAG);
  // Without a main camera the brain stays unset: the target and the zoom can still change, but no
  // blend is chosen for them.
  if (!mainCamera) {
    engine::Log::Error(gameObject().name + " can't find an  object tagged with MainCamera");
  } else {
    cameraBrain = mainCamera->GetComponent<engine::CameraBrain>();
  }
  virtualCamera = GetComponent<engine::VirtualCamera>();
  cameraConfiner = GetComponent<engine::CameraConfiner2D>();
}

void CameraManager::OnDestroy() {
  instance.Release(*this);
}

void CameraManager::OnEnable() { FollowLaunchers(); }

void CameraManager::FollowLaunchers() {
  // Drops the handles of launchers that are gone, so the list does not grow with dead entries.
  std::erase_if(followed_, [](const engine::Handle<HookLauncher>& h) { return !h; });
  for (HookLauncher* launcher : engine::World::Instance().FindObjectsOfType<HookLauncher>(true)) {
    // OnEnable and Start both run this scan. Without the test a launcher found twice would be
    // connected twice, and its events would be handled twice.
    bool known = std::any_of(followed_.begin(), followed_.end(), [&](const auto& h) { return h.Get() == launcher; });
    if (!known) Follow(*launcher);
  }
}

// Only the live instance moves the camera; a manager giving way follows nothing.
void CameraManager::Follow(HookLauncher& launcher) {
  followed_.emplace_back(&launcher);
  engine::Handle<HookLauncher> source = &launcher;
  // The callbacks keep a handle, not the reference, and test it when an event arrives, so a
  // launcher that is gone moves nothing. `target` is itself a function, so the hook or the parent
  // is looked up at the time of the event, not of the subscription.
  auto follow = [this, source](auto target, engine::CameraBlendStyle style) {
    HookLauncher* l = source.Get();
    if (l && Instance() == this) ChangeCameraTarget(target(*l), style, kFollowBlendTime);
  };
  launcher.enterIdleStateEvent.Connect(*this, [follow] {
    follow([](HookLauncher& l) { return l.playerTransform.Get(); }, engine::CameraBlendStyle::EaseInOut);
  });
  // The hook is read as the dive starts; if there is none, a null target is passed on and the view
  // holds.
  launcher.enterFiringStateEvent.Connect(*this, [follow] {
    follow(
        [](HookLauncher& l) {
          engine::GameObject* hook = l.currnetHook.Get();
          return hook ? &hook->transform() : nullptr;
        },
        engine::CameraBlendStyle::Linear);
  });
  launcher.exitRetractStateEvent.Connect(*this, [follow] {
    follow([](HookLauncher& l) { return l.transform().parent(); }, engine::CameraBlendStyle::Linear);
  });
}

void CameraManager::Start() {
  FollowLaunchers();
  engine::World& world = engine::World::Instance();
  if (engine::GameObject* bounds = world.FindWithTag("CameraBounds")) {
    if (engine::CameraConfiner2D* confiner = cameraConfiner.Get()) {
      confiner->boundingShape2D = bounds->GetComponent<engine::Collider2D>();
    }
  } else {
    engine::Log::Warning(gameObject().name + " found no object tagged CameraBounds; the camera is not confined");
  }
  engine::GameObject* boat = world.FindWithTag("PlayerBoat");
  defaultTarget = boat ? &boat->transform() : nullptr;
  // Has to come after defaultTarget is set, because the reset reads it. With no boat that target
  // is null and the camera follows nothing.
  resetCameraTarget(defaultBlendTime);
  SetLensSize(defaultCameraZoom);
}

// The blend is not tied to this one change: it stays the brain's default until the next call
// replaces it.
void CameraManager::ChangeCameraTarget(engine::Transform* target, engine::CameraBlendStyle blendStyle, float time) {
  if (engine::VirtualCamera* vcam = virtualCamera.Get()) vcam->follow = target;
  if (engine::CameraBrain* brain = cameraBrain.Get()) brain->defaultBlend = {blendStyle, time};
}

void CameraManager::resetCameraTarget(float time) { ChangeCameraTarget(defaultTarget.Get(), defaultBlendStyle, time); }

// Two zooms running together would both write the lens size on each physics step, so the old one
// is stopped first. An id of 0 means no zoom is running.
void CameraManager::ChangeCameraZoom(float zoomValue, float zoomSpeed) {
  if (zoomCameraRoutine != 0) StopCoroutine(zoomCameraRoutine);
  zoomCameraRoutine = StartCoroutine(ZoomCamera(zoomValue, zoomSpeed));
}

// Jumps to the default size at once, unlike the overload that takes a time. The routine is stopped
// first, or its next step would overwrite the size set here.
void CameraManager::resetCameraZoom() {
  if (zoomCameraRoutine != 0) StopCoroutine(zoomCameraRoutine);
  zoomCameraRoutine = 0;
  SetLensSize(defaultCameraZoom);
}

float CameraManager::LensSize() const {
  engine::VirtualCamera* vcam = virtualCamera.Get();
  return vcam ? vcam->orthographicSize : defaultCameraZoom;
}

void CameraManager::SetLensSize(float size) {
  if (engine::VirtualCamera* vcam = virtualCamera.Get()) vcam->orthographicSize = size;
}

// One step per physics step, each blending from the size reached so far.
engine::Routine CameraManager::ZoomCamera(float zoomValue, float zoomSpeed) {
  float zoomTimer = 0;
  // `zoomSpeed` is a duration in seconds. The loop test also keeps the division below from ever
  // seeing zero.
  while (zoomTimer < zoomSpeed) {
    zoomTimer += engine::Time::fixedDeltaTime;
    // Blends from the current size, not the starting one, so the zoom runs ahead of the curve.
    // With the linear curve, 8.5 to 4.5 over 1 s in steps of 0.25 s gives 7.5, 6, 4.875 and 4.5.
    // The last step can carry the timer past the end; Clamp01 bounds what the curve returns, not
    // the fraction passed in.
    SetLensSize(engine::Lerp(LensSize(), zoomValue, engine::Clamp01(curve.Evaluate(zoomTimer / zoomSpeed))));
    co_await engine::NextPhysicsStep();
  }
  // Forgets the finished routine, so that a later zoom or reset does not try to stop it.
  zoomCameraRoutine = 0;
}

}  // namespace deckhand

using deckhand::CameraManager;
DECKHAND_REGISTER_COMPONENT(deckhand::CameraManager, engine::Component,
                            engine::Setting("defaultTarget", &CameraManager::defaultTarget)
                                .Note("the object tagged \"PlayerBoat\", found on start")
                                .ReadOnly(),
                            engine::Setting("defaultCameraZoom", &CameraManager::defaultCameraZoom)
                                .Note("lens size, half the view's height in world units, above 0")
                                .Check(engine::Above(0)),
                            engine::Setting("defaultCameraZoomSpeed", &CameraManager::defaultCameraZoomSpeed)
                                .Note("seconds of a zoom, at least 0; no operation reads it")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("curve", &CameraManager::curve)
                                .Note("elapsed fraction of a zoom to blend factor, over [0, 1]"),
                            engine::Setting("defaultBlendStyle", &CameraManager::defaultBlendStyle)
                                .Note("blend when the target is reset"),
                            engine::Setting("defaultBlendTime", &CameraManager::defaultBlendTime)
                                .Note("seconds of the reset blend, at least 0")
                                .Check(engine::AtLeast(0)));
