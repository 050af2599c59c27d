#pragma once
// Dresses the deckhand in the skin the player wears: on creation its animator takes the
// controller of the worn skin's id (stored under `wornSkinKey` by the skin shop,
// ui/panels/skin_shop_panel.h). Each controller plays the same states (Idle, Walk, Feed) in that
// skin's frames. An id without a controller keeps the template's own, with a warning.
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"

namespace deckhand {

class DeckhandSkin : public engine::Component {
 public:
  std::vector<engine::AnimatorControllerRef> skinControllers;  // entry i: skin i
  std::string wornSkinKey = "CurrentMarroSkinNum";
  std::int32_t wornSkin = 0;  // read-only: the skin put on

  void Awake() override;
};

}  // namespace deckhand
