#pragma once
// CircleTestAnimationStateMaster: a test harness for the state machine, driven by keys (the
// "AnimationTest" scene). Conditions: "UpButtonPressed" while the up arrow is held,
// "UpButtonReleased" in the frame it is let go. On start it assigns every override handler on its
// object and active descendants under its own key. Each frame, after the machine's update:
// K held triggers "Fall" (without force); R held removes the first override handler's key.
#include "animation/animation_state_master.h"

namespace deckhand {

class CircleTestAnimationStateMaster : public AnimationStateMaster {
 public:
  void Start() override;
  void Update() override;

 protected:
  void PopulateConditionDictionary() override;
};

}  // namespace deckhand
