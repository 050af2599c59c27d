#pragma once
// The player's stamina as a number on the Text of its object, wherever a player decides to spend
// it (the menu's play button, the pause menu's restart). It reads the profile when enabled and
// follows the profile's stamina change signal from then on.
#include "engine/core/component.h"

namespace deckhand {

class StaminaCount : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;

  void Refresh();

 private:
  void Show(std::int32_t brawns);
};

}  // namespace deckhand
