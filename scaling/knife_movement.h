#pragma once
// The knife on the fish table: follows the first touch through the main camera (z 0) and carries
// the numbers the scales read at each contact: damage per contact and the rated swipe speed in
// px/s. It stands still while the table's manager says so (the done panel open); the meter goes
// on measuring. The knife object carries the tag "Knife", a kinematic body and a trigger.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "fishing/items.h"

namespace deckhand {

class MouseSpeed;

class KnifeMovement : public engine::Component {
 public:
  KnifePtr knife;
  engine::Handle<MouseSpeed> mouseSpeedScript;
  std::int32_t knifeDamage = 1;      // durability taken off a scale per contact
  std::int32_t knifeMaxSpeed = 0;    // px/s; faster contacts may break scales

  void Start() override;
  void Update() override;

  float GetMouseSpeed() const;  // 0 without a meter
  std::int32_t GetKnifeDamage() const { return knifeDamage; }
  void SetKnifeDamage(std::int32_t damage) { knifeDamage = damage; }
  std::int32_t GetKnifeSpeed() const { return knifeMaxSpeed; }
  void SetKnifeSpeed(std::int32_t speed) { knifeMaxSpeed = speed; }
  void SetKnife(KnifePtr newKnife) { knife = std::move(newKnife); }
  bool MoveLeftToRight() const;
  // To the world point under that screen point (pixels, y down).
  void MoveInputPosition(engine::Vec2 movePosition);
};

}  // namespace deckhand
