/*
 * Holds the data of one scene node, owns its components and offers typed searches over them. Both
 * ways of adding a component end in Attach, which also runs its first hooks when the object is
 * live and active. Lookups skip components already marked destroyed; the wider searches follow the
 * transform tree, down through the children or up through the parents. Pointers handed out stay
 * owned by the object.
 */
#pragma once
// GameObject: a named node of the scene with a transform and a list of components.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class World;
struct ComponentType;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool CompareTag(const std::string& t) const { return tag == t; }

  // Adds a component. On a live, active object it is woken and enabled at once.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // On a live, active object Awake and OnEnable have run by the time the caller gets the
    // pointer, so values set through it come too late for them.
    Attach(std::move(c), typeid(T));
    return raw;
  }
  Component* AddComponent(const ComponentType& type);

  template <typename T>
  T* GetComponent() const {
    // Components are kept in the order they were added, so the earliest match wins.
    for (auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = c->template As<T>()) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = c->template As<T>()) out.push_back(t);
    }
    return out;
  }
  // Searches this object and then its descendants depth-first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

  Component* GetComponentByTypeName(const std::string& typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool isDestroyed() const { return destroyRequested_; }
  World* world() const { return world_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  void Attach(std::unique_ptr<Component> c, const std::type_info& type);
  // The argument is activeInHierarchy() as it was before the change; the caller has to sample it
  // first.
  void OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy);
  void PropagateActivation(bool nowActive);

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // This object's own flag; an inactive ancestor still makes the object inactive in the hierarchy.
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  bool dontDestroyOnLoad_ = false;
  bool live_ = false;  // hooks run; false while a template is being built
  // May be null; it is checked before a component is registered for Start.
  World* world_ = nullptr;
};

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // Tested again at each level, so an inactive child hides its whole branch.
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children()) {
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_.children()) {
    auto sub = child->gameObject().GetComponentsInChildren<T>(includeInactive);
    // Parent first, then each child's branch in turn, so the first element is what
    // GetComponentInChildren returns.
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  // Starts at this object itself and pays no heed to active flags.
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  }
  return nullptr;
}

// Defined here because it needs the full GameObject, which component.h comes before.
template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
