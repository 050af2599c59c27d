#pragma once
// Base of the UI components that take pointer events. The EventSystem sends an event to the
// first object, walking up from the object under the pointer, that has an enabled component
// saying it handles that kind; every such component of that object gets it. Components say so
// explicitly:
//
//   bool HandlesPointer(PointerEventKind k) const override { return k == PointerEventKind::Down; }
//
// or, to take exactly the hooks the class overrides (they must be public):
//
//   bool HandlesPointer(PointerEventKind k) const override { return OverridesPointerHook<MyButton>(k); }
#include <type_traits>

#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

enum class PointerEventKind : unsigned {
  Enter = 1u << 0,
  Exit = 1u << 1,
  Down = 1u << 2,
  Up = 1u << 3,
  Click = 1u << 4,
  Drag = 1u << 5,
  Scroll = 1u << 6,  // the mouse wheel over the object
};

class UIBehaviour : public Component {
 public:
  virtual bool HandlesPointer(PointerEventKind) const { return false; }
};

// Whether T (or a base below Component) overrides the hook that receives `kind`.
template <typename T>
constexpr bool OverridesPointerHook(PointerEventKind kind) {
  using Hook = void (Component::*)(const PointerEventData&);
  switch (kind) {
    case PointerEventKind::Enter: return !std::is_same_v<decltype(&T::OnPointerEnter), Hook>;
    case PointerEventKind::Exit: return !std::is_same_v<decltype(&T::OnPointerExit), Hook>;
    case PointerEventKind::Down: return !std::is_same_v<decltype(&T::OnPointerDown), Hook>;
    case PointerEventKind::Up: return !std::is_same_v<decltype(&T::OnPointerUp), Hook>;
    case PointerEventKind::Click: return !std::is_same_v<decltype(&T::OnPointerClick), Hook>;
    case PointerEventKind::Drag: return !std::is_same_v<decltype(&T::OnDrag), Hook>;
    case PointerEventKind::Scroll: return !std::is_same_v<decltype(&T::OnScroll), Hook>;
  }
  return false;
}

}  // namespace engine
