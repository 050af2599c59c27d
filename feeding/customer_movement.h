#pragma once
// A customer's feet and meal timer: a four-state machine (Idle, Feeding, Leaving, Entering).
// Entering walks to the eating place at `moveSpeed` units a second and stands Idle once within
// 0.1 of it; Feeding counts the meal and, when `feedingTimer` seconds are summed, turns Idle and
// raises OnFeedingComplete (a listener may then send the customer away); Leaving walks to the
// leave position and destroys the customer on arrival. The customer manager sets the places and
// starts meals; the customer's animation master reads the state.
//
// Customers outlive the hub scene: outside "GameScene" every sprite of the customer is hidden,
// while walking and eating go on.
#include <vector>

#include "core/customer_state_view.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/setting_codecs.h"
#include "engine/core/state_machine.h"

namespace engine {
class SpriteRenderer;
}

namespace deckhand {

class CustomerMovement : public engine::Component, public CustomerStateView {
 public:
  enum class CustomerState { Idle = 0, Feeding = 1, Leaving = 2, Entering = 3 };

  CustomerMovement();

  // Raised once per meal, when the meal's time is up; the state is Idle by then.
  engine::Event<> OnFeedingComplete;
  // Written through the setters below (the machine keeps its state here).
  CustomerState currentState = CustomerState::Idle;
  engine::Vec3 feedingPos;
  engine::Vec3 leavePos;
  float moveSpeed = 4.0f;     // world units a second
  float feedingTimer = 1.5f;  // seconds of the current meal
  float feedingElapsed = 0;
  std::vector<engine::Handle<engine::SpriteRenderer>> spriteRenderers;  // taken on start

  // Raised after each change of state (old, new).
  engine::Event<CustomerState, CustomerState>& stateChanged() { return machine_.changed; }

  void Start() override;
  void Update() override;

  int CustomerStateNumber() const override { return static_cast<int>(currentState); }
  // Walking off towards a lower x than where it stands.
  bool FacesLeft() const override;

  void SetFeedingPos(engine::Vec3 feedingPosition) { feedingPos = feedingPosition; }
  void SetLeavePos(engine::Vec3 leavePosition) { leavePos = leavePosition; }
  void SetEntering();
  void SetFeeding(float feedingDuration);
  void SetIdle();
  void SetLeaving();
  void SetState(CustomerState state) { machine_.Set(state); }

  static bool InHubWorld();
  void SetSpriteRenderersEnabled(bool enabled);
  // One walking step: straight towards the target, at most moveSpeed x delta time, never past it.
  void MoveTowards(engine::Vec3 targetPosition);

 private:
  void EnteringStep();
  void LeavingStep();
  void FeedingStep();

  engine::StateMachine<CustomerState> machine_;
  bool spritesShown_ = true;
};

}  // namespace deckhand

template <>
struct engine::EnumNames<deckhand::CustomerMovement::CustomerState> {
  using S = deckhand::CustomerMovement::CustomerState;
  static constexpr std::pair<S, const char*> values[] = {
      {S::Idle, "Idle"}, {S::Feeding, "Feeding"}, {S::Leaving, "Leaving"}, {S::Entering, "Entering"}};
};
