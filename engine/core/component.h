#pragma once
// Component: a piece of behaviour on a game object. The engine calls its hooks in this order:
// Awake (creation, once, when the object is first active), OnEnable, Start (once, before the
// first update or physics step), FixedUpdate (every physics step), Update, LateUpdate, OnDisable,
// OnDestroy. Delayed calls and routines belong to a component and end with it. An exception
// thrown out of a hook is logged with the hook, the component and its object, and the frame goes
// on (error_boundary.h).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct PointerEventData;
struct ComponentType;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const ComponentType* type() const { return type_; }
  const std::string& TypeName() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;

  // This component as a T, or null: dynamic_cast's answer (component_cast.h).
  template <typename T>
  T* As() {
    if (!castMemo_) return detail::SlowCast<T>(this);
    const int slot = detail::ComponentCastSlot<T>();
    if (slot >= ComponentCastMemo::kSlots) return detail::SlowCast<T>(this);
    signed char& known = castMemo_->known[slot];
    if (known == 0) known = detail::SlowCast<T>(this) ? 1 : -1;
    return known > 0 ? detail::DownCast<T>(this) : nullptr;
  }
  template <typename T>
  const T* As() const {
    return const_cast<Component*>(this)->As<T>();
  }

  // Runs the routine until its first wait, then from the frame loop until it ends, its object
  // is deactivated, or this component is destroyed.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  std::size_t RunningCoroutines() const { return routines_.size(); }
  // Room for `count` routines at once, made now: a component made by the hundreds that starts
  // a routine on an event (a fish's flash when hit) asks for it when it is made, not mid-play.
  void ReserveRoutines(std::size_t count) { routines_.reserve(count); }

  // Calls `fn` after `seconds` of scaled time. Named so that it can be cancelled or tested.
  void Invoke(const std::string& name, float seconds, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnCollisionEnter2D(Collider2D&) {}

  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnScroll(const PointerEventData&) {}  // the wheel turned over it: scrollDelta

  // Which hooks this component overrides; lets the loop skip empty calls. Set by the registry.
  bool wantsUpdate = true;
  bool wantsFixedUpdate = true;
  bool wantsLateUpdate = true;

 private:
  friend class GameObject;
  friend class World;
  friend class Scheduler;

  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  ComponentCastMemo* castMemo_ = nullptr;  // its type's, once the type is known
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable has run without a matching OnDisable
  bool destroyed_ = false;
  std::vector<RoutineHandle> routines_;

  struct DelayedCall {
    std::string name;
    double due;
    std::function<void()> fn;
    std::uint64_t id;
  };
  std::vector<DelayedCall> delayed_;
  bool registeredForDelayed_ = false;
  bool registeredForRoutines_ = false;
};

}  // namespace engine
