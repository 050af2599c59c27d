/*
 * Keeps the list of enabled virtual cameras and computes each one's view when UpdateState is
 * called. An update finds the wanted position, damps towards it in `rawPosition_`, then confines
 * the result into `state_`. Enabling a camera clears `hasState_`, so its next update jumps
 * straight to the target.
 */
#include "engine/camera/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera_confiner_2d.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"

namespace engine {

DECKHAND_REGISTER_COMPONENT(VirtualCamera, Component, Setting("follow", &VirtualCamera::follow),
                            Setting("orthographicSize", &VirtualCamera::orthographicSize),
                            Setting("priority", &VirtualCamera::priority),
                            Setting("followOffset", &VirtualCamera::followOffset),
                            Setting("damping", &VirtualCamera::damping));

namespace {

// A static inside a function is built on first use, whatever the order in which other statics are
// set up.
std::vector<VirtualCamera*>& Registry() {
  static std::vector<VirtualCamera*> cameras;
  return cameras;
}

std::uint64_t nextEnabledOrder = 0;

// The share of the remaining gap closed in `dt` so that 99% is closed after `time`.
float Approach(float dt, float time) {
  // Exponential, so the result does not depend on the frame rate: with time 1, one step of 0.5
  // closes 90% and a second leaves 1%, the same as a single step of 1.
  if (!(time > 0)) return 1;
  constexpr float kLogResidual = 4.605170186f;  // -ln(0.01)
  return 1 - std::exp(-kLogResidual * dt / time);
}

}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() { return Registry(); }

void VirtualCamera::OnEnable() {
  // Enabling again takes a new, higher number, so the camera wins ties of priority once more.
  enabledOrder_ = ++nextEnabledOrder;
  hasState_ = false;
  Registry().push_back(this);
}

void VirtualCamera::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool VirtualCamera::UpdateState(float deltaTime, float aspect) {
  const Transform* target = follow.Get();
  // The first update and the loss of a target both snap, but neither is reported as a change.
  bool changed = hasState_ && target != lastFollow_ && target != nullptr;
  bool snap = !hasState_ || target != lastFollow_;
  // Kept for comparison alone; the pointer is not followed later, when its object may be gone.
  lastFollow_ = target;

  Vec2 wanted = target ? target->position().xy() + followOffset : transform().position().xy();
  if (snap) {
    rawPosition_ = wanted;
  } else if (target) {
    rawPosition_.x += (wanted.x - rawPosition_.x) * Approach(deltaTime, damping.x);
    rawPosition_.y += (wanted.y - rawPosition_.y) * Approach(deltaTime, damping.y);
  } else {
    rawPosition_ = wanted;
  }
  state_.orthographicSize = orthographicSize;
  // The confined position is not fed back into `rawPosition_`, so damping goes on from the
  // unconfined path.
  state_.position = rawPosition_;
  if (auto* confiner = GetComponent<CameraConfiner2D>(); confiner && confiner->enabled()) {
    state_.position = confiner->Confine(rawPosition_, orthographicSize, aspect);
  }
  hasState_ = true;
  // Without a target the object's own position is the input, so it is not overwritten. After a
  // target is lost, the view stays where this last put the object.
  if (target) {
    // The camera object goes where the view is, as a camera on a rig would.
    Transform& t = transform();
    t.SetPosition({state_.position.x, state_.position.y, t.position().z});
  }
  return changed;
}

}  // namespace engine
