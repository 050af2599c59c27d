/*
 * Owns the game objects and drives them: Frame advances the clock, runs fixed steps, then starts,
 * updates, routines, delayed calls, systems, the flush of destroyed objects and the draw, in that
 * order. Destruction has stages: MarkDestroyed flags a subtree, RunDestroyHooks runs its hooks and
 * ends its handles, and FlushDestroyed frees the memory. Components with something to run register
 * in lists of handles, which the passes walk and thin out. Hooks may create, stop or destroy
 * things in mid-pass, so the loops go by index or over copies and test each entry again just
 * before using it.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/error_boundary.h"
#include "engine/core/log.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;
World* instance = nullptr;
}  // namespace

// Forgets the owners that have nothing left to run (or are gone), so they can register again.
template <typename List>
static void DropIdleOwners(std::vector<Handle<Component>>& owners, List Component::*pending, bool Component::*registered) {
  // The flag and the presence in the list must change together: the register methods add an owner
  // only while its flag is false. Dropping an owner without clearing the flag would leave its
  // later routines or calls unrun.
  owners.erase(std::remove_if(owners.begin(), owners.end(),
                              [&](const Handle<Component>& h) {
                                Component* c = h.Get();
                                if (c && !(c->*pending).empty()) return false;
                                if (c) c->*registered = false;
                                return true;
                              }),
               owners.end());
}

// These are the same Time values that RunRoutines compares waits with. A due time or counter taken
// from here is meaningful there only while both sides read the same source.
double RoutineClockScaled() { return Time::time(); }
double RoutineClockReal() { return Time::realtimeSinceStartup(); }
std::uint64_t RoutineFrameCounter() { return Time::frameCount(); }
std::uint64_t RoutineStepCounter() { return Time::physicsStepCount(); }

// Runs while the exception that left the coroutine body is still current. Returning normally lets
// the coroutine go on to its final suspension, so the fault ends that one routine and does not
// travel through resume() into the frame loop.
void RoutinePromise::unhandled_exception() {
  const Component* owner = World::Instance().runningRoutineOwner();
  try {
    ReportCurrentException(owner ? HookSite(*owner, "routine") : std::string("routine"));
  } catch (...) {
    // Out of memory while describing the fault: the routine ends all the same.
  }
}

// Made on first use and kept from then on: Reset empties this same world, so a reference to it
// stays valid across resets.
World& World::Instance() {
  if (!instance) instance = new World();
  return *instance;
}

// The keep flags are cleared first because UnloadSceneObjects skips roots that have them. The
// lists are cleared after the unload, since destroy hooks may still register things, and the clock
// goes back last, so those hooks still see the old time. Systems stay registered; they are told
// through a copy of the list, as a system may add or remove itself in the call.
void World::Reset() {
  World& w = Instance();
  // Everything goes, including objects kept across scene loads.
  for (auto& o : w.objects_) o->dontDestroyOnLoad_ = false;
  w.UnloadSceneObjects();
  w.objects_.clear();
  w.pendingStarts_.clear();
  w.startsRegistered_ = false;
  w.routineOwners_.clear();
  w.delayedOwners_.clear();
  w.timedDestroys_.clear();
  w.componentDestroys_.clear();
  w.endOfFrameHook = nullptr;
  w.afterDrawHook = nullptr;
  ForgetReportedExceptions();
  auto systems = w.systems_;
  for (EngineSystem* s : systems) s->OnWorldReset();
  Time::Reset();
}

// The object is live at once, so the finders can return it straight away. No activation is
// propagated here.
GameObject* World::CreateGameObject(const std::string& name, Transform* parent) {
  GameObject* go = CreateDormant(name, parent);
  go->live_ = true;
  return go;
}

// Does not set live_, which the finders and update passes require, so an object can be assembled
// unseen until Activate. The parent link is written on both sides by hand: parent_ and the
// parent's children_ must agree, as Detach and the tree walks depend on both.
GameObject* World::CreateDormant(const std::string& name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(name);
  GameObject* go = owned.get();
  go->world_ = this;
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
  }
  objects_.push_back(std::move(owned));
  return go;
}

void World::Activate(GameObject* root) { Activate(std::vector<GameObject*>{root}); }

void World::Activate(const std::vector<GameObject*>& roots) {
  // Every object of the batch is live before any hook runs, so lookups in Awake find them all.
  std::vector<GameObject*> stack(roots.begin(), roots.end());
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->live_ = true;
    for (Transform* c : g->transform_.children()) stack.push_back(&c->gameObject());
  }
  // The hooks of one root may destroy or deactivate a later root of the batch, so each is tested
  // just before its own turn.
  for (GameObject* root : roots) {
    if (root->Alive().lock() && !root->destroyRequested_ && root->activeInHierarchy()) root->PropagateActivation(true);
  }
}

// `mark` is an index into objects_, which grows at its end, so what lies from there on was created
// later. A flush between taking the mark and this call would shift the indices. Objects that went
// with their parent earlier in the loop fail the Alive test. Within a frame the freeing is left to
// Frame's own flush, as a pass may be walking objects_.
void World::DropDormantSince(size_t mark) {
  for (size_t i = mark; i < objects_.size(); ++i) {
    GameObject* g = objects_[i].get();
    if (!g->live_ && g->Alive().lock()) {
      MarkDestroyed(g);
      RunDestroyHooks(g);
    }
  }
  anyDestroyed_ = true;
  if (!inFrame_) FlushDestroyed();
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The flag goes on the root because UnloadSceneObjects looks at roots alone; a child is kept by
  // way of the tree it belongs to.
  object->transform_.root()->gameObject().dontDestroyOnLoad_ = true;
}

// Runs no hooks. The flag alone takes the subtree out of the tag and type lookups and the update
// passes; FlushDestroyed does the rest.
void World::MarkDestroyed(GameObject* object) {
  object->destroyRequested_ = true;
  for (Transform* c : object->transform_.children()) MarkDestroyed(&c->gameObject());
  anyDestroyed_ = true;
}

void World::Destroy(GameObject* object, float delay) {
  if (!object || object->destroyRequested_) return;
  // A delayed destroy leaves the object unmarked until it is due, so it goes on working and a
  // later call without delay can still destroy it sooner. The due time is on the scaled clock and
  // does not come nearer while the time scale is 0. A zero or negative delay marks at once.
  if (delay > 0) {
    timedDestroys_.push_back({object, Time::time() + delay});
    return;
  }
  MarkDestroyed(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  // Only queued: the component keeps running until the next flush. Queuing it twice does no harm,
  // as the second handle reads null once the first has been handled.
  componentDestroys_.push_back(component);
}

// OnDisable runs only if the enable hook did, and OnDestroy only if the component awoke, so hooks
// stay paired. enableCalled_ is cleared before its hook, so a nested teardown cannot call
// OnDisable twice. Kill comes after OnDestroy because that hook may still compare handles with
// itself, as SingleInstance::Release does.
void World::TearDown(Component* c) {
  if (c->destroyed_) return;
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    CallHook(*c, "OnDisable", [c] { c->OnDisable(); });
  }
  c->StopAllCoroutines();
  c->CancelInvoke();
  if (c->awoken_) CallHook(*c, "OnDestroy", [c] { c->OnDestroy(); });
  c->destroyed_ = true;
  c->Kill();
}

void World::RunDestroyHooks(GameObject* object) {
  // Children first, as their parent still exists while they go.
  auto kids = object->transform_.children();
  // Walks a copy, since each child detaches itself from this object's children_ as it goes.
  for (Transform* c : kids) RunDestroyHooks(&c->gameObject());
  object->destroyRequested_ = true;
  // Index loop: a destroy hook may add components; a dormant object's never ran a hook.
  for (size_t i = 0; i < object->components_.size(); ++i) TearDown(object->components_[i].get());
  object->live_ = false;
  object->transform_.Detach();
  // Children that the hooks added after the copy was taken are cut loose here, so that none keeps
  // a parent_ pointing at an object about to be freed.
  for (Transform* c : object->transform_.children_) c->parent_ = nullptr;
  object->transform_.children_.clear();
  object->transform_.Kill();
  object->Kill();
}

// The hooks run before this returns, but the object's memory stays in objects_ until the next
// flush, so a loop over objects_ further up the stack can go on.
void World::DestroyImmediate(GameObject* object) {
  if (!object || !object->Alive().lock()) return;
  MarkDestroyed(object);
  RunDestroyHooks(object);
}

void World::FlushDestroyed() {
  double now = Time::time();
  if (!timedDestroys_.empty()) {
    // Moves the entries not yet due to the front and the due ones to the back, from where they are
    // copied out and cut off. Partition does not keep order, which does not matter: the hooks
    // later run in the order of objects_.
    auto due = std::partition(timedDestroys_.begin(), timedDestroys_.end(),
                              [&](const TimedDestroy& t) { return t.due > now + kTimeEpsilon; });
    // A kept list: a frame in which delayed destroys come due allocates nothing for them.
    std::vector<TimedDestroy>& ready = dueDestroys_;
    ready.assign(due, timedDestroys_.end());
    timedDestroys_.erase(due, timedDestroys_.end());
    for (auto& t : ready) {
      if (GameObject* g = t.target.Get()) MarkDestroyed(g);
    }
  }
  if (!componentDestroys_.empty()) {
    // The queue is moved out first, so a component destroyed from one of these hooks joins a fresh
    // queue for a later flush and does not disturb this loop.
    auto list = std::move(componentDestroys_);
    componentDestroys_.clear();
    for (auto& h : list) {
      Component* c = h.Get();
      if (!c) continue;
      TearDown(c);
      // The list is taken before the erase, because erasing frees the component and `c` may not be
      // read afterwards.
      auto& comps = c->gameObject_->components_;
      comps.erase(std::remove_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; }),
                  comps.end());
    }
  }
  if (!anyDestroyed_) return;
  // Cleared before the hooks run, so that a Destroy inside a hook sets it again and the check at
  // the end starts another pass.
  anyDestroyed_ = false;
  // Hooks of the topmost marked objects, which take their subtrees with them.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* g = objects_[i].get();
    if (!g->destroyRequested_ || !g->Alive().lock()) continue;
    Transform* p = g->transform_.parent();
    // With a parent and its child both marked, the child is passed over here: the parent's
    // RunDestroyHooks reaches it, children before parents.
    if (p && p->gameObject().destroyRequested_ && p->gameObject().Alive().lock()) continue;
    RunDestroyHooks(g);
  }
  // Here the memory goes. Raw pointers to these objects dangle from now on, while a Handle reads
  // null.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<GameObject>& g) { return !g->Alive().lock(); }),
                 objects_.end());
  if (anyDestroyed_) FlushDestroyed();  // destroy hooks may destroy more
}

void World::UnloadSceneObjects() {
  // The roots are gathered first because the hooks can change objects_ and the tree. Each is
  // tested again below, as the hooks of one root may already have destroyed another.
  std::vector<GameObject*> roots;
  for (auto& o : objects_) {
    if (!o->transform_.parent() && !o->dontDestroyOnLoad_ && o->Alive().lock()) roots.push_back(o.get());
  }
  for (GameObject* r : roots) {
    if (r->Alive().lock()) {
      MarkDestroyed(r);
      RunDestroyHooks(r);
    }
  }
  anyDestroyed_ = true;
  FlushDestroyed();
}

// Returns the first match in the order of objects_, which is the order of creation.
GameObject* World::FindWithTag(const std::string& tag) const {
  for (auto& o : objects_) {
    if (o->live_ && !o->destroyRequested_ && o->tag == tag && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_) {
    if (o->live_ && !o->destroyRequested_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  }
  return out;
}

// With a slash, the first name must be a root and the rest is looked up below it: "Frame/PlayBtn"
// takes a root "Frame" and finds "PlayBtn" under it. If that target is missing or inactive, the
// next root of the same name is tried. Without a slash, an object at any depth matches.
GameObject* World::Find(const std::string& nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  if (slash != std::string::npos) {
    std::string rootName = nameOrPath.substr(0, slash);
    for (auto& o : objects_) {
      if (o->transform_.parent() || o->name != rootName || !o->live_ || o->destroyRequested_) continue;
      if (Transform* t = o->transform_.Find(nameOrPath.substr(slash + 1))) {
        if (t->gameObject().activeInHierarchy()) return &t->gameObject();
      }
    }
    return nullptr;
  }
  for (auto& o : objects_) {
    if (o->live_ && !o->destroyRequested_ && o->name == nameOrPath && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

GameObject* World::FindIncludingInactive(const std::string& name) const {
  for (auto& o : objects_) {
    if (o->live_ && !o->destroyRequested_ && o->name == name) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_) {
    if (!o->transform_.parent() && o->live_ && !o->destroyRequested_) out.push_back(o.get());
  }
  return out;
}

void World::AddSystem(EngineSystem* system) {
  // Adding a system twice has no effect. The order of adding is the order in which Frame calls the
  // systems; the world does not own them.
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void World::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void World::RegisterPendingStart(Component* c) {
  // Duplicates are allowed: RunPendingStarts skips a component that has started.
  pendingStarts_.push_back(c);
  startsRegistered_ = true;
}

void World::RegisterRoutineOwner(Component* c) {
  if (!c->registeredForRoutines_) {
    c->registeredForRoutines_ = true;
    routineOwners_.push_back(c);
  }
}

void World::RegisterDelayedOwner(Component* c) {
  if (!c->registeredForDelayed_) {
    c->registeredForDelayed_ = true;
    delayedOwners_.push_back(c);
  }
}

void World::RunPendingStarts() {
  // Saves scanning the entries that stay waiting: until RegisterPendingStart sets the flag again,
  // this returns at once.
  if (!startsRegistered_) return;
  startsRegistered_ = false;  // a Start registering more sets it again
  // Index loop: a Start may enable further components.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].Get();
    if (!c || c->started_ || c->destroyed_ || !c->enableCalled_ || !c->isActiveAndEnabled()) continue;
    // Set before the call, so a Start that fails or comes back here is not run a second time. The
    // update passes also require this flag, so Start comes before a component's first update.
    c->started_ = true;
    CallHook(*c, "Start", [c] { c->Start(); });
  }
  // Keep the ones that were enabled but are waiting for activation again.
  pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                      [](const Handle<Component>& h) {
                                        Component* c = h.Get();
                                        return !c || c->started_;
                                      }),
                       pendingStarts_.end());
}

template <typename W, typename F>
void World::ForEachActiveComponent(W&& wants, F&& f) {
  // The size is read anew each time, so objects created by a hook are reached in the same pass,
  // though a component that has not started yet is passed over.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* g = objects_[i].get();
    if (!g->live_ || g->destroyRequested_) continue;
    auto& comps = g->components_;
    auto due = [&](const Component* c) { return c->enabled_ && !c->destroyed_ && c->started_ && wants(c); };
    // Most objects (the UI's nodes) have nothing for this hook: skip them before walking up
    // their parents to see whether they are active.
    size_t j = 0;
    while (j < comps.size() && !due(comps[j].get())) ++j;
    if (j == comps.size() || !g->activeInHierarchy()) continue;
    for (; j < comps.size(); ++j) {
      Component* c = comps[j].get();
      if (!due(c)) continue;
      f(c);
      // Stops when the hook deactivated the object or destroyed it immediately. A plain Destroy
      // only sets destroyRequested_, so the object's remaining components still get this hook.
      if (!g->live_ || !g->activeInHierarchy()) break;
    }
  }
}

// Runs one routine up to its next wait or its end. The previous routine and owner are saved and
// put back, so one routine may resume another. The old wait is cleared before resuming, as the
// routine stores its next one while it runs.
void World::ResumeRoutine(Component* owner, RoutineHandle h) {
  RoutineHandle previous = running_;
  Component* previousOwner = runningOwner_;
  running_ = h;
  runningOwner_ = owner;
  h.promise().wait = {};
  h.resume();
  running_ = previous;
  runningOwner_ = previousOwner;
  auto cancelledIt = std::find(cancelled_.begin(), cancelled_.end(), h);
  // A coroutine frame may not be destroyed while it is executing, so a routine stopped during its
  // own run is listed in cancelled_ and destroyed here once it has suspended. It returns at once,
  // since neither the handle nor the owner may be relied on after that.
  if (cancelledIt != cancelled_.end()) {
    cancelled_.erase(cancelledIt);
    h.destroy();
    return;
  }
  if (h.done()) {
    auto& list = owner->routines_;
    list.erase(std::remove(list.begin(), list.end(), h), list.end());
    h.destroy();
  }
}

void World::RunRoutines(bool physicsStep) {
  if (routineOwners_.empty()) return;
  double now = Time::time();
  double real = Time::realtimeSinceStartup();
  std::uint64_t frame = Time::frameCount();
  std::uint64_t steps = Time::physicsStepCount();
  // Copies into kept lists, as routines may start or stop others while they run.
  std::vector<Handle<Component>>& owners = routineOwnersNow_;
  owners.assign(routineOwners_.begin(), routineOwners_.end());
  for (auto& oh : owners) {
    Component* owner = oh.Get();
    // Routines of an inactive object pause, but their due times do not move: a wait that ran out
    // meanwhile is ready on the first pass after reactivation. A disabled component's routines
    // carry on, as enabled_ is not tested.
    if (!owner || owner->destroyed_ || !owner->gameObject_->activeInHierarchy()) continue;
    std::vector<RoutineHandle>& list = routinesNow_;
    list.assign(owner->routines_.begin(), owner->routines_.end());
    for (RoutineHandle h : list) {
      if (!oh.Get() || owner->destroyed_) break;
      auto& live = owner->routines_;
      // This must come before the promise is read: a routine no longer in the live list may
      // already be destroyed, leaving the copied handle dangling.
      if (std::find(live.begin(), live.end(), h) == live.end()) continue;  // stopped meanwhile
      const RoutineWait& w = h.promise().wait;
      bool ready = false;
      if (physicsStep) {
        ready = w.kind == RoutineWait::Kind::PhysicsStep && steps > w.counter;
      } else {
        // Counter waits need a strictly greater value: a Frame wait with counter 7 is ready from
        // frame 8. An Until wait without a predicate is ready at once. PhysicsStep waits are left
        // to the pass that RunFixedStep makes.
        switch (w.kind) {
          case RoutineWait::Kind::None: ready = true; break;
          case RoutineWait::Kind::Seconds: ready = now + kTimeEpsilon >= w.due; break;
          case RoutineWait::Kind::RealSeconds: ready = real + kTimeEpsilon >= w.due; break;
          case RoutineWait::Kind::Frame: ready = frame > w.counter; break;
          case RoutineWait::Kind::Until: ready = !w.predicate || w.predicate(); break;
          case RoutineWait::Kind::PhysicsStep: ready = false; break;
        }
      }
      if (ready) ResumeRoutine(owner, h);
    }
  }
  DropIdleOwners(routineOwners_, &Component::routines_, &Component::registeredForRoutines_);
}

void World::RunDelayedCalls() {
  if (delayedOwners_.empty()) return;
  double now = Time::time();
  std::vector<Handle<Component>>& owners = delayedOwnersNow_;
  owners.assign(delayedOwners_.begin(), delayedOwners_.end());
  for (auto& oh : owners) {
    Component* c = oh.Get();
    // Unlike routines, delayed calls also run while the object is inactive.
    if (!c || c->destroyed_) continue;
    // Run every due call in due order; a call may add or cancel others.
    for (;;) {
      // The earliest call is searched for anew each round, with equal times settled by id. At 1.5
      // s, calls due at 1.0 (id 2), 1.0 (id 1) and 3.0 run as id 1, then id 2, and the third
      // waits.
      auto it = std::min_element(c->delayed_.begin(), c->delayed_.end(),
                                 [](auto& a, auto& b) { return a.due < b.due || (a.due == b.due && a.id < b.id); });
      if (it == c->delayed_.end() || it->due > now + kTimeEpsilon) break;
      // Taken out of the list before it runs, because the call may add or cancel others and so
      // invalidate the iterator.
      auto fn = std::move(it->fn);
      std::string name = std::move(it->name);
      c->delayed_.erase(it);
      CallGuarded(fn, [&] { return HookSite(*c, "delayed call '" + name + "'"); });
      if (!oh.Get() || c->destroyed_) break;
    }
  }
  DropIdleOwners(delayedOwners_, &Component::delayed_, &Component::registeredForDelayed_);
}

// Gives unscaled seconds, from 0 for something overdue up to `limit`. A scaled timer due at 5 with
// the clock at 3 and a scale of 0.5 is 4 seconds away; at scale 0 scaled timers are ignored, as
// they come no nearer. Routines waiting for a frame, a physics step or a predicate do not shorten
// the result.
double World::SecondsToNextTimer(double limit) const {
  double now = Time::time(), real = Time::realtimeSinceStartup();
  float scale = Time::timeScale();
  double soonest = limit;
  auto scaled = [&](double due) {
    if (scale > 0) soonest = std::min(soonest, std::max(0.0, (due - now) / scale));
  };
  for (const TimedDestroy& t : timedDestroys_) scaled(t.due);
  for (const Handle<Component>& h : delayedOwners_) {
    if (const Component* c = h.Get()) {
      for (const auto& call : c->delayed_) scaled(call.due);
    }
  }
  for (const Handle<Component>& h : routineOwners_) {
    const Component* c = h.Get();
    if (!c) continue;
    for (RoutineHandle r : c->routines_) {
      const RoutineWait& w = r.promise().wait;
      if (w.kind == RoutineWait::Kind::Seconds) scaled(w.due);
      else if (w.kind == RoutineWait::Kind::RealSeconds) soonest = std::min(soonest, std::max(0.0, w.due - real));
    }
  }
  return soonest;
}

void World::RunFixedStep() {
  RunPendingStarts();
  ForEachActiveComponent([](const Component* c) { return c->wantsFixedUpdate; },
                         [](Component* c) { CallHook(*c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
  for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->PhysicsStep(Time::fixedDeltaTime);
  // Counted before the routines run, so that a PhysicsStep wait with counter 4 is ready in the
  // step that makes the count 5.
  Time::state().steps++;
  RunRoutines(true);
}

void World::Frame(float unscaledDelta) {
  inFrame_ = true;
  frameStartedAt_ = std::chrono::steady_clock::now();
  Time::State& t = Time::state();
  if (unscaledDelta < 0) unscaledDelta = 0;
  t.unscaledDelta = unscaledDelta;
  t.delta = unscaledDelta * t.scale;
  t.time += t.delta;
  t.realTime += unscaledDelta;

  for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->DeliverMessages();
  for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->ReadInput();

  t.fixedAccumulator += t.delta;
  // At most a quarter second of steps per frame, so a stall cannot snowball.
  int budget = static_cast<int>(0.25 / Time::fixedDeltaTime);
  // Runs the whole steps that fit and carries the rest over: 0.05 s gives two steps and leaves
  // 0.01 for the next frame.
  while (t.fixedAccumulator + kTimeEpsilon >= Time::fixedDeltaTime && budget-- > 0) {
    t.fixedAccumulator -= Time::fixedDeltaTime;
    RunFixedStep();
  }
  // Once the 12 steps of the budget are used up, the remainder is dropped: a frame of 0.3 s runs
  // 12 steps (0.24 s) and forgets the other 0.06.
  if (budget <= 0) t.fixedAccumulator = 0;

  // Needed besides the call in RunFixedStep, since a short frame may have no fixed step and the
  // steps themselves may have enabled components.
  RunPendingStarts();
  ForEachActiveComponent([](const Component* c) { return c->wantsUpdate; },
                         [](Component* c) { CallHook(*c, "Update", [c] { c->Update(); }); });
  RunRoutines(false);
  RunDelayedCalls();
  for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->AnimationStep(t.delta, unscaledDelta);
  ForEachActiveComponent([](const Component* c) { return c->wantsLateUpdate; },
                         [](Component* c) { CallHook(*c, "LateUpdate", [c] { c->LateUpdate(); }); });
  for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->LateFrame();
  for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->AdvanceTweens(t.delta, unscaledDelta);
  // After the frame's hooks and tweens, so that pointers they hold last through the frame, and
  // before Draw, so that destroyed objects are gone by then.
  FlushDestroyed();
  if (endOfFrameHook) endOfFrameHook();
  for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->Draw();
  if (afterDrawHook) afterDrawHook();
  // Counted at the very end, so the hooks of one frame see one number and a wait for the next
  // frame cannot be met within the same frame.
  t.frame++;
  inFrame_ = false;
}

}  // namespace engine

namespace engine {

// Compares the exact type name, so asking for a base type does not find its subtypes.
// `includeInactive` lifts two tests at once: the object being active and the component being
// enabled.
Component* World::FindObjectOfTypeNamed(const std::string& typeName, bool includeInactive) const {
  for (auto& o : objects_) {
    if (!o->live_ || o->destroyRequested_) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    for (auto& c : o->components_) {
      if (c->destroyed_ || (!includeInactive && !c->enabled())) continue;
      if (c->TypeName() == typeName) return c.get();
    }
  }
  return nullptr;
}

}  // namespace engine
