#pragma once
// World: every live game object, the frame loop and the lookups. One per process.
// Every hook, delayed call and routine runs inside the error boundary (error_boundary.h): a fault
// thrown out of one is logged and the frame goes on.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

class World {
 public:
  static World& Instance();
  // Drops every object, system state and clock; for tests and a fresh start.
  static void Reset();

  // Creates a live, active object (at the scene root unless a parent is given).
  GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);

  // Removal is scheduled to the end of the frame (or after `delay` scaled seconds).
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component);
  // Runs the disable and destroy hooks now; the memory goes at the end of the frame.
  void DestroyImmediate(GameObject* object);
  void DontDestroyOnLoad(GameObject* object);

  GameObject* FindWithTag(const std::string& tag) const;  // active objects only
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  // An active object by name, or a path "Root/Child/Leaf" from a root object.
  GameObject* Find(const std::string& nameOrPath) const;
  GameObject* FindIncludingInactive(const std::string& name) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // The first live component registered under that type name: lets a layer find a component of a
  // layer above it without including its header.
  Component* FindObjectOfTypeNamed(const std::string& typeName, bool includeInactive = false) const;
  std::vector<GameObject*> RootObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& AllObjects() const { return objects_; }

  // One frame of `unscaledDelta` real seconds, in the house frame order.
  void Frame(float unscaledDelta);
  bool inFrame() const { return inFrame_; }
  // Real seconds until the earliest timer comes due: a routine waiting seconds (scaled or
  // real), a delayed call, a delayed destroy; `limit` when none comes sooner (scaled timers never
  // come while time stands still). A frame loop that has nothing to draw waits this long for
  // input. Update hooks are not timers: a loop still runs a frame now and then for them.
  double SecondsToNextTimer(double limit) const;

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // Called at the end of each frame, after destruction; the scene manager hangs here.
  std::function<void()> endOfFrameHook;
  // Called after each frame was drawn (the scene manager times a scene's first frame).
  std::function<void()> afterDrawHook;
  // When the frame now running (or the last one) started, on the steady clock.
  std::chrono::steady_clock::time_point frameStartedAt() const { return frameStartedAt_; }

  // Builds objects without running hooks; Activate then wakes the whole tree at once.
  GameObject* CreateDormant(const std::string& name, Transform* parent);
  void Activate(GameObject* root);
  void Activate(const std::vector<GameObject*>& roots);
  // Removes the objects built since `mark` (a count of AllObjects) that never went live.
  void DropDormantSince(size_t mark);
  // Destroys every object not kept across scene loads, immediately.
  void UnloadSceneObjects();

  // Bookkeeping used by components.
  void RegisterPendingStart(Component* c);
  void RegisterRoutineOwner(Component* c);
  void RegisterDelayedOwner(Component* c);
  void ResumeRoutineFromStart(Component* owner, RoutineHandle h) { ResumeRoutine(owner, h); }
  RoutineHandle runningRoutine() const { return running_; }
  // The component whose routine is running now (null between routines).
  const Component* runningRoutineOwner() const { return runningOwner_; }
  void CancelRunningRoutine(RoutineHandle h) { cancelled_.push_back(h); }

 private:
  World() = default;
  void RunPendingStarts();
  void RunFixedStep();
  void RunRoutines(bool physicsStep);
  void RunDelayedCalls();
  void ResumeRoutine(Component* owner, RoutineHandle h);
  void FlushDestroyed();
  void MarkDestroyed(GameObject* object);
  void RunDestroyHooks(GameObject* object);
  // The one way a component goes: its disable and destroy hooks, its routines and delayed calls
  // dropped, every handle to it emptied. Its memory goes with its object or the flush.
  void TearDown(Component* c);
  template <typename W, typename F>
  void ForEachActiveComponent(W&& wants, F&& f);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<EngineSystem*> systems_;
  std::vector<Handle<Component>> pendingStarts_;
  // A component was registered since the last pass over pendingStarts_. Only a registration can
  // make one startable (every path that calls OnEnable on an unstarted component registers it),
  // so without one the pass would start nothing: the hidden panels' parts waiting to be shown
  // are not looked through again every step.
  bool startsRegistered_ = false;
  std::vector<Handle<Component>> routineOwners_;
  std::vector<Handle<Component>> delayedOwners_;
  struct TimedDestroy {
    Handle<GameObject> target;
    double due;
  };
  std::vector<TimedDestroy> timedDestroys_;
  // Kept between frames so that walking these lists allocates nothing.
  std::vector<TimedDestroy> dueDestroys_;
  std::vector<Handle<Component>> routineOwnersNow_, delayedOwnersNow_;
  std::vector<RoutineHandle> routinesNow_;
  std::vector<Handle<Component>> componentDestroys_;
  std::chrono::steady_clock::time_point frameStartedAt_{};
  bool anyDestroyed_ = false;
  bool inFrame_ = false;
  RoutineHandle running_{};
  Component* runningOwner_ = nullptr;
  std::vector<RoutineHandle> cancelled_;
};

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (auto& o : objects_) {
    if (!o->live_ || o->destroyRequested_) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    for (auto& c : o->components_) {
      if (c->destroyed_ || (!includeInactive && !c->enabled())) continue;
      if (auto* t = c->template As<T>()) return t;
    }
  }
  return nullptr;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& o : objects_) {
    if (!o->live_ || o->destroyRequested_) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    for (auto& c : o->components_) {
      if (c->destroyed_ || (!includeInactive && !c->enabled())) continue;
      if (auto* t = c->template As<T>()) out.push_back(t);
    }
  }
  return out;
}

}  // namespace engine
