#include "animation/customer_animation_state_master.h"

#include "animation/character_lookup.h"
#include "engine/core/log.h"

namespace deckhand {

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
  customer_ = FindInCharacter<CustomerStateView>(*this, customerComponent_);
  if (!customer_) engine::Log::Error(gameObject().name + ": CustomerAnimationStateMaster finds no customer movement");
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::CustomerAnimationStateMaster, deckhand::AnimationStateMaster);
