#pragma once
// CustomerAnimationStateMaster: a customer's animation master. Its conditions "Feeding",
// "Entering" and "Leaving" read the state of the customer's movement, found in the customer's
// object tree on start; in any other state (Idle) none is met and the default state runs. Its
// object turns about y to face left while the customer walks off to the left.
#include "animation/animation_state_master.h"
#include "core/customer_state_view.h"

namespace deckhand {

class CustomerAnimationStateMaster : public AnimationStateMaster {
 public:
  CustomerStateView* Customer() const { return customerComponent_ ? customer_ : nullptr; }

  void Start() override;
  void Update() override;

 protected:
  void PopulateConditionDictionary() override;

 private:
  bool InState(int state) const;

  engine::Handle<engine::Component> customerComponent_;
  CustomerStateView* customer_ = nullptr;
};

}  // namespace deckhand
