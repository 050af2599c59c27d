#pragma once
// The player's run state: whether play has started in this run (and, with the shop, the equipped
// hook, rod and knife). One per process; a later one destroys itself.
#include "engine/core/component.h"

namespace deckhand {

class PlayerStats : public engine::Component {
 public:
  static PlayerStats* Instance();

  bool inGame = false;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace deckhand
