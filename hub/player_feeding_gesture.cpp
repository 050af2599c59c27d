/*
 * Listens to the movement component's feeding event and asks the animation master for the feed
 * state.
 */
#include "hub/player_feeding_gesture.h"

#include "animation/player_animation_state_master.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "hub/player_movement.h"

namespace deckhand {

void PlayerFeedingGesture::Start() {
  movement_ = GetComponent<PlayerMovement>();
  if (PlayerMovement* m = movement_.Get()) m->FeedingCustomer.Connect(this, &PlayerFeedingGesture::OnFeeding);
}

void PlayerFeedingGesture::OnFeeding() {
  PlayerAnimationStateMaster* master = stateMaster.Get();
  if (!master) return;
  AnimationState* current = master->GetCurrentState();
  // Having no current state counts as not feeding, so the gesture starts then too. `feedState` is
  // both compared and triggered, so it must match the state's name in the master exactly.
  if (current && current->name == feedState) return;
  master->TriggerAnimationState(feedState);
}

}  // namespace deckhand

using deckhand::PlayerFeedingGesture;
DECKHAND_REGISTER_COMPONENT(deckhand::PlayerFeedingGesture, engine::Component,
                            engine::Setting("stateMaster", &PlayerFeedingGesture::stateMaster),
                            engine::Setting("feedState", &PlayerFeedingGesture::feedState));
