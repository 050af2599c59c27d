#pragma once
// How an entity master finds the game component its conditions read: from its own object up to
// the topmost ancestor, then the first active and enabled component of the wanted kind on that
// ancestor or any of its descendants. Master and movement may so sit anywhere in one character.
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace deckhand {

template <typename T>
T* FindInCharacter(const engine::Component& self, engine::Handle<engine::Component>& found) {
  engine::Transform* root = &self.transform();
  while (root->parent()) root = root->parent();
  for (engine::Component* c : root->gameObject().GetComponentsInChildren<engine::Component>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (T* t = dynamic_cast<T*>(c)) {
      found = c;
      return t;
    }
  }
  found.Reset();
  return nullptr;
}

}  // namespace deckhand
