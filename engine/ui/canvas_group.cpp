/*
 * Answers whether an object may be interacted with by walking from it to the root of its
 * hierarchy. The first active group with interactable off ends the walk with false; reaching the
 * root, or a group that ignores its parents, gives true.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    // Read in place: asked on every pointer event and hover, it must not allocate.
    for (const auto& c : t->gameObject().components()) {
      auto* g = c->As<CanvasGroup>();
      if (!g || c->Alive().expired() || !g->enabled()) continue;
      if (!g->interactable) return false;
      // Noted instead of returned at once, so a second group on the same object can still refuse.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

DECKHAND_REGISTER_COMPONENT(CanvasGroup, Component, Setting("alpha", &CanvasGroup::alpha),
                            Setting("interactable", &CanvasGroup::interactable),
                            Setting("blocksRaycasts", &CanvasGroup::blocksRaycasts),
                            Setting("ignoreParentGroups", &CanvasGroup::ignoreParentGroups));

}  // namespace engine
