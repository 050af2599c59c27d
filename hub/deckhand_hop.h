#pragma once
// The deckhand's hop on the deck: the platformer body (hub/two_d_platformer_movement.h) whose
// jump keys keep out of the way of the stations. W hops anywhere on the deck; Space, which is
// the action key at a station, hops only where no station zone is stood in; neither hops while
// the launcher is not Idle (the deckhand stands still for a whole dive). Walking stays with
// PlayerMovement: the deckhand's running speed is 0, so only the jump and the gravity act.
// The body stands on the deck through `footCollider`, whose layer meets nothing but the ground
// layers (set when created), so the deckhand is never pushed by the other colliders around it.
#include "engine/physics/collider_2d.h"
#include "hub/two_d_platformer_movement.h"

namespace deckhand {

class PlayerMovement;

class DeckhandHop : public TwoD_PlatformerMovement {
 public:
  engine::Handle<PlayerMovement> playerMovement;  // on the same object, found when created
  engine::Handle<engine::Collider2D> footCollider;  // the solid collider the deckhand stands on

  void Awake() override;

 protected:
  bool JumpHeld() const override;
};

}  // namespace deckhand
