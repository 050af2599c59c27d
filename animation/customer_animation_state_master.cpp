/*
 * Translates a customer's state number into the machine's conditions and its facing into a turn of
 * the object, both read through Customer(), which gives null when no customer was found.
 */
#include "animation/customer_animation_state_master.h"

#include "animation/character_lookup.h"
#include "engine/core/log.h"

namespace deckhand {

// Without a customer the answer is false, so conditions asked before Start are simply unmet.
bool CustomerAnimationStateMaster::InState(int state) const {
  CustomerStateView* c = Customer();
  return c && c->CustomerStateNumber() == state;
}

void CustomerAnimationStateMaster::PopulateConditionDictionary() {
  Conditions = ConditionTable{
      {"Feeding", [this] { return InState(CustomerStateView::kFeeding); }},
      {"Entering", [this] { return InState(CustomerStateView::kEntering); }},
      {"Leaving", [this] { return InState(CustomerStateView::kLeaving); }},
  };
}

void CustomerAnimationStateMaster::Start() {
  // The search fills the handle along with the raw pointer; Customer() tests the handle first, so
  // the pointer is not used once the handle is empty.
  customer_ = FindInCharacter<CustomerStateView>(*this, customerComponent_);
  if (!customer_) engine::Log::Error(gameObject().name + ": CustomerAnimationStateMaster finds no customer movement");
}

void CustomerAnimationStateMaster::Update() {
  StateUpdate();
  CustomerStateView* c = Customer();
  // The customer's objects above the master do not turn, so its own angles are the world's.
  transform().SetLocalEulerAngles({0, c && c->FacesLeft() ? 180.0f : 0.0f, 0});
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::CustomerAnimationStateMaster, deckhand::AnimationStateMaster);
