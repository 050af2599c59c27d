#pragma once
// A generic hook for the scene: raises `triggerEvent` when something calls runEvent. Both the
// listeners and the callers are wired by the objects that own them.
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace deckhand {

class Trigger : public engine::Component {
 public:
  engine::Event<> triggerEvent;

  void runEvent() { triggerEvent.Invoke(); }
};

}  // namespace deckhand
