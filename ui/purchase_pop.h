#pragma once
// A shop card's answer to a purchase: the card swells to `pop` times its size and settles back
// over `duration` seconds (on real time, so a paused game still shows it) while `sound` plays.
// A purchase made while the card still pops starts again from the card's own size, so repeated
// purchases never leave it grown.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace deckhand {

class PurchasePop : public engine::Component {
 public:
  float pop = 1.12f;
  float duration = 0.3f;
  std::string sound = "Sounds/Buy";

  void Awake() override;
  void Play();

  // The card's PurchasePop: on `from`'s object or the nearest one above it; null when none.
  static PurchasePop* Of(engine::Component& from);

 private:
  engine::Vec3 home_{1, 1, 1};
};

}  // namespace deckhand
