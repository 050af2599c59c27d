/*
 * Runs a component's enable and disable hooks and keeps its coroutines and delayed calls. The
 * component owns the coroutine handles in `routines_`, while the World is told which components
 * have routines, delayed calls or a pending Start. A routine that is running at the moment is
 * handed to the World to cancel instead of being destroyed here.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/error_boundary.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// Raised before use, so the first id is 1 and 0 can mean that no routine was started.
std::uint64_t nextRoutineId = 0;
std::uint64_t nextDelayedId = 0;
const std::string kUnregistered = "Component";
}  // namespace

Component::~Component() {
  for (RoutineHandle h : routines_) {
    if (h) h.destroy();
  }
}

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::TypeName() const { return type_ ? type_->name : kUnregistered; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object just the flag changes and no hook runs here.
  if (!gameObject_->live_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
  if (enabled && !enableCalled_) {
    if (!awoken_) {
      // Set before the hook, so a SetEnabled call from inside Awake cannot run Awake again.
      awoken_ = true;
      CallHook(*this, "Awake", [this] { Awake(); });
    }
    // Set before OnEnable, so a component that disables itself in that hook still gets its
    // OnDisable.
    enableCalled_ = true;
    CallHook(*this, "OnEnable", [this] { OnEnable(); });
    if (!started_ && gameObject_->world()) gameObject_->world()->RegisterPendingStart(this);
  } else if (!enabled && enableCalled_) {
    enableCalled_ = false;
    CallHook(*this, "OnDisable", [this] { OnDisable(); });
  }
}

RoutineId Component::StartCoroutine(Routine routine) {
  if (destroyed_ || !gameObject_->activeInHierarchy()) {
    Log::Warning("Coroutine couldn't be started because the game object '" + gameObject_->name +
                 "' is inactive");
    return 0;
  }
  // Takes the handle over from `routine`; from here the component must destroy it.
  RoutineHandle h = routine.Release();
  if (!h) return 0;
  RoutineId id = ++nextRoutineId;
  h.promise().id = id;
  // Listed with its id before it first runs, so the routine can already be found and stopped
  // during that run.
  routines_.push_back(h);
  World& world = World::Instance();
  world.RegisterRoutineOwner(this);
  world.ResumeRoutineFromStart(this, h);
  return id;
}

void Component::StopCoroutine(RoutineId id) {
  for (auto it = routines_.begin(); it != routines_.end(); ++it) {
    if (it->promise().id != id) continue;
    RoutineHandle h = *it;
    // Taken out before the frame is destroyed, as destructors of the routine's locals may call
    // back into this component.
    routines_.erase(it);
    World& world = World::Instance();
    // A coroutine may be destroyed just while suspended, so one that stops itself cannot be
    // destroyed on the spot.
    if (h == world.runningRoutine()) world.CancelRunningRoutine(h);
    else h.destroy();
    return;
  }
}

void Component::StopAllCoroutines() {
  if (routines_.empty()) return;
  // Moved to a local list, so code run by the destruction cannot change the list being walked.
  auto list = std::move(routines_);
  routines_.clear();
  World& world = World::Instance();
  for (RoutineHandle h : list) {
    if (h == world.runningRoutine()) world.CancelRunningRoutine(h);
    else h.destroy();
  }
}

void Component::Invoke(const std::string& name, float seconds, std::function<void()> fn) {
  // Using a name again adds a second call and does not replace the first; CancelInvoke with that
  // name removes both.
  delayed_.push_back({name, Time::time() + seconds, std::move(fn), ++nextDelayedId});
  World::Instance().RegisterDelayedOwner(this);
}

void Component::CancelInvoke(const std::string& name) {
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [&](auto& d) { return d.name == name; }),
                 delayed_.end());
}

void Component::CancelInvoke() { delayed_.clear(); }

bool Component::IsInvoking(const std::string& name) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](auto& d) { return d.name == name; });
}

}  // namespace engine
