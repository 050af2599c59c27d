#pragma once
// Throws a money bag from the customer's eating place to the player's side at every payment,
// along the arc of arc_flight.h in 1 s; the landed bag is removed 0.2 s later, silently. Note the
// order of InstantiateBagOfMoney's points: the landing point comes first.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "feeding/arc_flight.h"

namespace deckhand {

class BagOfMoneyManager : public engine::Component, public ArcFlight {
 public:
  static constexpr float kRemoveDelay = 0.2f;

  engine::Handle<engine::GameObject> currentBagOfMoney;
  bool isMovingBagOfMoney = false;

  void Update() override;

  void InstantiateBagOfMoney(const std::string& bagOfMoneyTemplate, engine::Vec3 endPosition,
                             engine::Vec3 startPosition);
  void MoveBagOfMoney();
};

}  // namespace deckhand
