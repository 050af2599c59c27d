/*
 * Drives the state machine from the keyboard in two ways: the condition lambdas ask the input
 * afresh when called, while the fall and remove keys act on the machine directly, after its own
 * step for the frame.
 */
#include "animation/circle_test_animation_state_master.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"

namespace deckhand {
namespace {
const engine::KeyName kUp = "UP", kFall = "K", kRemove = "R";
const std::string kFallState = "Fall";
}  // namespace

void CircleTestAnimationStateMaster::PopulateConditionDictionary() {
  Conditions = ConditionTable{
      {"UpButtonPressed", [] { return engine::Input::GetKey(kUp); }},
      {"UpButtonReleased", [] { return engine::Input::GetKeyUp(kUp); }},
  };
}

void CircleTestAnimationStateMaster::Start() {
  for (AnimationStateOverrideHandler* h : gameObject().GetComponentsInChildren<AnimationStateOverrideHandler>()) {
    AssignOverrideHandler(h, h->Key);
  }
}

void CircleTestAnimationStateMaster::Update() {
  StateUpdate();
  if (engine::Input::GetKey(kFall)) TriggerAnimationState(kFallState);
  if (engine::Input::GetKey(kRemove)) {
    // The search runs afresh on each frame R is held, and the null test covers an object tree
    // without handlers.
    if (auto* first = gameObject().GetComponentInChildren<AnimationStateOverrideHandler>()) {
      RemoveOverrideHandler(first->Key);
    }
  }
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::CircleTestAnimationStateMaster, deckhand::AnimationStateMaster);
