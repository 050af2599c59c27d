#include "animation/player_animation_state_master.h"

#include "animation/character_lookup.h"
#include "engine/core/log.h"

namespace deckhand {

void PlayerAnimationStateMaster::PopulateConditionDictionary() {
  Conditions = ConditionTable{{"IsWalking", [this] {
                                 WalkingCharacter* m = playerMovement();
                                 return m && m->IsWalkingNow();
                               }}};
}

void PlayerAnimationStateMaster::Start() {
  movement_ = FindInCharacter<WalkingCharacter>(*this, movementComponent_);
  if (!movement_) engine::Log::Error(gameObject().name + ": PlayerAnimationStateMaster finds no walking character");
  Subscribe();
}

void PlayerAnimationStateMaster::OnEnable() { Subscribe(); }
void PlayerAnimationStateMaster::OnDisable() { Unsubscribe(); }
void PlayerAnimationStateMaster::OnDestroy() { Unsubscribe(); }

void PlayerAnimationStateMaster::Subscribe() {
  WalkingCharacter* m = playerMovement();
  if (!m || subscription_) return;
  // Owned by the master, so the event never calls a master that is gone.
  subscription_ = m->FeedingEvent().Connect(this, &PlayerAnimationStateMaster::OnFeeding);
}

void PlayerAnimationStateMaster::Unsubscribe() {
  if (!subscription_) return;
  if (WalkingCharacter* m = playerMovement()) m->FeedingEvent().Unsubscribe(*subscription_);
  subscription_.reset();
}

void PlayerAnimationStateMaster::Update() {
  StateUpdate();
  WalkingCharacter* m = playerMovement();
  bool left = m && m->WalkingDirection() >= 1;
  // The deckhand's objects above the master do not turn, so its own angles are the world's.
  transform().SetLocalEulerAngles({0, left ? 180.0f : 0.0f, 0});
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::PlayerAnimationStateMaster, deckhand::AnimationStateMaster);
