#pragma once
// Component::As<T>(): dynamic_cast<T*> for components, answered without the run-time type
// walk once the answer is known. Whether a component is a T depends only on its exact type, so
// each registered component type keeps one answer per asked-for T (a slot per T, numbered on
// first use); the first component of a type asked about T pays one dynamic_cast. Components of
// unregistered types, and Ts past the last slot, are asked with dynamic_cast every time. The
// game loop is single-threaded: components are only looked up on the main thread.
#include <type_traits>

namespace engine {

class Component;

struct ComponentCastMemo {
  static constexpr int kSlots = 256;
  signed char known[kSlots] = {};  // 0: not asked yet; 1: is a T; -1: is not
};

namespace detail {
int NextComponentCastSlot();
template <typename T>
int ComponentCastSlot() {
  static const int slot = NextComponentCastSlot();
  return slot;
}
template <typename T>
T* SlowCast(Component* c) {
  return dynamic_cast<T*>(c);
}
template <typename T>
T* DownCast(Component* c) {
  if constexpr (requires { static_cast<T*>(c); }) {
    return static_cast<T*>(c);
  } else {
    return dynamic_cast<T*>(c);
  }
}
}  // namespace detail

}  // namespace engine
