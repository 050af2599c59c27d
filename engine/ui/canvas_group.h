#pragma once
// CanvasGroup: an alpha group. Its alpha multiplies into everything drawn below it (groups nest
// by multiplying); `interactable` false makes buttons and sliders below it inert; `blocksRaycasts`
// false lets the UI ray cast pass through everything below it. `ignoreParentGroups` starts afresh
// from this group.
#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether the groups on and above `object` allow interaction.
  static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine
