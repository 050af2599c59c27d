#pragma once
// PlayerAnimationStateMaster: the deckhand's animation master. Its one condition, "IsWalking",
// reads the walking character found in the deckhand's object tree; after the machine's update it
// turns its own object to face the way the deckhand walks: a half turn about y, (0, 180, 0), while
// walking left, (0, 0, 0) walking right or standing, written every frame. It listens to the
// feeding station's event from start, and again on every later enable, until disabled.
#include <optional>

#include "animation/animation_state_master.h"
#include "core/walking_character.h"
#include "engine/core/event.h"

namespace deckhand {

class PlayerAnimationStateMaster : public AnimationStateMaster {
 public:
  WalkingCharacter* playerMovement() const { return movementComponent_ ? movement_ : nullptr; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void OnFeeding() {}
  bool subscribed() const { return subscription_.has_value(); }

 protected:
  void PopulateConditionDictionary() override;

 private:
  void Subscribe();
  void Unsubscribe();

  engine::Handle<engine::Component> movementComponent_;
  WalkingCharacter* movement_ = nullptr;
  std::optional<engine::SubscriptionId> subscription_;
};

}  // namespace deckhand
