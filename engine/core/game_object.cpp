/*
 * Turns changes of an object's active flag into component hooks. SetActive compares the hierarchy
 * state before and after the flip, and only a real change walks the components and then the
 * children, depth first. Attach gives a component added to an active object the same Awake,
 * OnEnable and pending Start. Hooks may change the state being walked, so it is tested again
 * between calls.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "engine/core/error_boundary.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag flips: under an inactive parent both answers are false, so no hook runs.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  OnHierarchyActiveMaybeChanged(was);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy) {
  if (!live_ || destroyRequested_) return;
  bool now = activeInHierarchy();
  if (now != wasActiveInHierarchy) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
  // By index, with the size read each pass, because a hook may add a component and reallocate the
  // vector.
  for (size_t i = 0; i < components_.size(); ++i) {
    // A hook that switched the object back has already run the opposite walk from inside
    // SetActive; going on would give the remaining components hooks for a stale state.
    if (activeInHierarchy() != nowActive || destroyRequested_) return;
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (nowActive) {
      if (!c->awoken_) {
        // Set before the call, so a walk started from inside Awake does not run it twice.
        c->awoken_ = true;
        CallHook(*c, "Awake", [c] { c->Awake(); });
      }
      if (activeInHierarchy() && c->enabled_ && !c->enableCalled_ && !c->destroyed_) {
        c->enableCalled_ = true;
        CallHook(*c, "OnEnable", [c] { c->OnEnable(); });
        if (!c->started_ && world_) world_->RegisterPendingStart(c);
      }
    } else {
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        CallHook(*c, "OnDisable", [c] { c->OnDisable(); });
      }
      // Outside the check above, so a disabled component's routines end too.
      c->StopAllCoroutines();
    }
  }
  // Copy: hooks may reparent children. Most objects have a few, copied without the heap.
  const auto& children = transform_.children();
  std::array<Transform*, 8> few;
  std::vector<Transform*> many;
  std::span<Transform*> kids;
  if (children.size() <= few.size()) {
    std::copy(children.begin(), children.end(), few.begin());
    kids = std::span<Transform*>(few.data(), children.size());
  } else {
    many.assign(children.begin(), children.end());
    kids = many;
  }
  for (Transform* child : kids) {
    GameObject& go = child->gameObject();
    // A child that is itself inactive stays so either way, and its subtree with it; one that a
    // hook moved elsewhere is no longer this walk's concern.
    if (go.activeSelf_ && go.live_ && child->parent() == &transform_) go.PropagateActivation(nowActive);
  }
}

void GameObject::Attach(std::unique_ptr<Component> c, const std::type_info& type) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  if (!raw->type_) raw->type_ = ComponentRegistry::FindByType(type);
  raw->castMemo_ = raw->type_ ? &raw->type_->castMemo : nullptr;
  if (raw->type_) raw->type_->ApplyHookFlags(*raw);
  components_.push_back(std::move(c));
  if (live_ && !destroyRequested_ && activeInHierarchy()) {
    raw->awoken_ = true;
    CallHook(*raw, "Awake", [raw] { raw->Awake(); });
    if (raw->enabled_ && !raw->destroyed_ && activeInHierarchy()) {
      raw->enableCalled_ = true;
      CallHook(*raw, "OnEnable", [raw] { raw->OnEnable(); });
      if (!raw->started_ && world_) world_->RegisterPendingStart(raw);
    }
  }
}

Component* GameObject::AddComponent(const ComponentType& type) {
  std::unique_ptr<Component> c = type.create();
  Component* raw = c.get();
  // Set first, so Attach keeps this type instead of looking one up.
  raw->type_ = &type;
  Attach(std::move(c), typeid(*raw));
  return raw;
}

Component* GameObject::GetComponentByTypeName(const std::string& typeName) const {
  for (auto& c : components_) {
    if (c->destroyed_) continue;
    for (const ComponentType* t = c->type(); t; t = t->base) {
      if (t->name == typeName) return c.get();
    }
  }
  return nullptr;
}

}  // namespace engine
